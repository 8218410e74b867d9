// Skinned zombies in level 1: the CPU cost per frame of posing them (the animation step:
// baked frames looked up, poses blended, attached head zones) and of submitting
// the frame (gathering every drawn object, bone palettes included), and the draw calls
// of the whole level's 3D frame (and of the real renderer, HUD included, when
// SDL_VIDEODRIVER=offscreen gives a GL context). 0 zombies is the level alone; 100 the goal,
// 500 growth. Also the memory of the level's baked clips.
// Each run times 300 frames one by one and reports medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "game/register.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/World.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace horda;

constexpr int kFrames = 300;
constexpr float kDt = 1.0f / 30;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_SkinnedZombiesInNivel1(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RuntimeOptions options;
    options.headless = true;
    options.data_dir = "/tmp/horda-bench-models";
    options.seed = 5;
    options.register_game = register_game_types;
    options.install_game = install_game_services;
    auto world = create_world(options);
    world->load_scene_now("Nivel1");
    world->frame(kDt);
    Prefab templates[6];
    for (int k = 0; k < 6; ++k) templates[k] = world->prefabs().get("Zombie" + std::to_string(k + 1));
    // A crowd in the street ahead of the player (who looks along +Z), all in view, from 4 m
    // on: the nearer rows are posed every frame, the farther every second.
    const Vec3 player = world->find("Player3")->position() * Vec3(1, 0, 1);
    for (int i = 0; i < n; ++i)
        world->instantiate(templates[i % 6],
                           player + Vec3(-6.0f + 0.6f * static_cast<float>(i % 20), 0.2f,
                                         4.0f + 0.8f * static_cast<float>(i / 20)),
                           quat_identity());
    for (int f = 0; f < 10; ++f) world->frame(kDt);
    auto* animation = world->system<AnimationSystem>();
    // How many zombies are posed every frame, every second and every fourth (near, far, farther).
    unsigned posed_every[5] = {};
    for (SceneObject* z : world->find_all_with_tag("Enemigo"))
        if (auto* m = z->get_component_in_children<ModelRenderer>(true)) ++posed_every[m->pose_interval()];
    auto* render = world->system<RenderSystem>();
    RenderFrame frame;
    std::vector<double> pose_ms, submit_ms;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            animation->update(*world);
            const auto t1 = std::chrono::steady_clock::now();
            render->build_frame(*world, frame);
            const auto t2 = std::chrono::steady_clock::now();
            pose_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            submit_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        }
    }
    render->renderer().draw(frame);
    state.counters["draw_calls_3d"] = render->stats().draw_calls;
    // With SDL_VIDEODRIVER=offscreen: the real renderer's calls, the HUD's included.
    if (render->start_offscreen(*world)) {
        render->render(*world);
        state.counters["draw_calls_gl"] = render->stats().draw_calls;
        render->stop_gl();
    }
    state.counters["pose_ms"] = median(pose_ms);
    state.counters["submit_ms"] = median(submit_ms);
    state.counters["skinned_draws"] = static_cast<double>(frame.skinned.size());
    state.counters["posed_every_frame"] = posed_every[1];
    state.counters["posed_every_2nd"] = posed_every[2];
    state.counters["posed_every_4th"] = posed_every[4];
    // The clips of every model the level read, baked: in all and for one zombie.
    state.counters["baked_kb"] = static_cast<double>(render->models().baked_bytes()) / 1024;
    state.counters["baked_kb_zombie_a"] =
        static_cast<double>(render->models().get(world->assets(), "zombie_a")->baked_bytes()) / 1024;
}
BENCHMARK(BM_SkinnedZombiesInNivel1)
    ->ArgsProduct({{0, 100, 500}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
