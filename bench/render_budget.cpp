// The phone's budgets, per level: each level's first view on a 2340x1080 screen with 100
// zombies ahead of the player (all six kinds, 4 m to 20 m away, all in view), drawn once by
// the real renderer (SDL_VIDEODRIVER=offscreen): the frame's draw calls (3D and the HUD's),
// triangles and instances, and the texture memory the level holds on the GPU (mipmaps
// included); then the same level loaded headless (no GL), the time from the load call to
// the scene being ready (its templates and navigation mesh included), median of 5.
// Budgets: at most 150 draw calls, 64 MB of textures, 300 ms to load. The last row loads
// the menu and the four levels one after the other in one process, as a session does (the
// texture cache keeps what each level loaded).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/register.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"

namespace horda {
namespace {

constexpr float kDt = 1.0f / 30;
constexpr int kZombies = 100;

std::unique_ptr<World> new_world() {
    RuntimeOptions o;
    o.headless = true;
    o.register_game = register_game_types;
    o.install_game = install_game_services;
    o.data_dir = "/tmp/horda-bench-render-budget";
    o.seed = 7;
    return create_world(o);
}

// A world drawing on a 2340 x 1080 phone with offscreen GL; null (the benchmark skipped)
// where no context can be made.
std::unique_ptr<World> offscreen_world(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto w = new_world();
    w->app().set_screen(2340, 1080);
    RenderSystem& render = *w->system<RenderSystem>();
    render.stop_gl();
    if (render.start_offscreen(*w)) return w;
    state.SkipWithError("no OpenGL ES context (SDL_VIDEODRIVER=offscreen unavailable)");
    return nullptr;
}

// The level as its player first sees it, its own wave out of the way and 100 zombies in
// rows ahead of him.
void first_view_with_horde(World& w, const std::string& level) {
    w.load_scene_now(level);
    for (int i = 0; i < 3; ++i) w.frame(kDt);
    if (SceneObject* spawner = w.find("GeneradorZombies")) spawner->set_active(false);
    for (SceneObject* z : w.find_all_with_tag("Enemigo"))
        if (!z->parent()) z->set_active(false);
    SceneObject* player = w.find("Player3");
    const Vec3 at = player->position() * Vec3(1, 0, 1), ahead = player->forward() * Vec3(1, 0, 1);
    const Vec3 forward = glm::length(ahead) > 0.01f ? glm::normalize(ahead) : Vec3(0, 0, 1);
    const Vec3 side = glm::cross(Vec3(0, 1, 0), forward);
    Prefab kinds[6];
    for (int k = 0; k < 6; ++k) kinds[k] = w.prefabs().get("Zombie" + std::to_string(k + 1));
    for (int i = 0; i < kZombies; ++i) {
        const float row = float(i / 10), col = float(i % 10) - 4.5f;
        const Vec3 p = at + forward * (4.0f + 1.6f * row) + side * (col * (0.5f + 0.12f * row));
        w.instantiate(kinds[i % 6], p, quat_look_rotation(-forward, Vec3(0, 1, 0)));
    }
    for (int i = 0; i < 3; ++i) w.frame(kDt);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double load_ms(const std::string& level) {
    auto w = new_world();
    w->load_scene_now("MainMenu");
    w->frame(kDt);
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        w->load_scene_now(level);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        w->load_scene_now("MainMenu");
    }
    return median(ms);
}

void BM_LevelBudget(benchmark::State& state) {
    const std::string level = "Nivel" + std::to_string(state.range(0));
    auto w = offscreen_world(state);
    if (!w) return;
    RenderSystem& render = *w->system<RenderSystem>();
    first_view_with_horde(*w, level);
    for (auto _ : state) render.render(*w);
    const RenderStats& s = render.stats();
    state.counters["draw_calls"] = s.draw_calls;
    state.counters["draw_calls_3d"] = s.draw_calls - s.ui_draw_calls;
    state.counters["draw_calls_hud"] = s.ui_draw_calls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["instances"] = s.instances;
    state.counters["lights"] = s.lights;
    state.counters["texture_mb"] = static_cast<double>(s.texture_bytes) / (1024.0 * 1024.0);
    render.stop_gl();
    w.reset();
    state.counters["load_ms"] = load_ms(level);
}
BENCHMARK(BM_LevelBudget)->DenseRange(1, 4)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SessionTextureMemory(benchmark::State& state) {
    auto w = offscreen_world(state);
    if (!w) return;
    RenderSystem& render = *w->system<RenderSystem>();
    for (auto _ : state) {
        w->load_scene_now("MainMenu");
        w->frame(kDt);
        for (int k = 1; k <= 4; ++k) {
            first_view_with_horde(*w, "Nivel" + std::to_string(k));
            render.render(*w);
        }
    }
    state.counters["texture_mb"] = static_cast<double>(render.stats().texture_bytes) / (1024.0 * 1024.0);
    render.stop_gl();
}
BENCHMARK(BM_SessionTextureMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace horda

BENCHMARK_MAIN();
