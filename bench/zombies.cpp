// Frame cost of a level full of chasing zombies, the whole frame (logic, animation,
// physics, crowd, audio, render gathering with the null renderer):
//   - BM_ZombieFrame: a 60 m yard with a navmesh and a few blocks, the player walking
//     a circle, and 25 / 100 / 500 / 1000 copies of the six shipped zombie templates
//     chasing him;
//   - BM_Nivel1Frame: level 1 itself (its spawner held back), the player standing near
//     the plaza, immortal, with 25 / 100 / 500 / 1000 zombies placed round him;
//   - BM_Nivel1Submission_Gl: the real renderer's CPU time to submit one frame of level 1
//     at those counts (SDL_VIDEODRIVER=offscreen), counted apart from the frame;
//   - BM_UnloadZombies: unloading the yard with 250 / 1000 zombies.
// Each run times the frames one by one (the thread's CPU time: the machine is shared)
// and reports the median and the 99th percentile,
// the median per zombie, and the median number of heap allocations per frame (a
// counting operator new below), whose growth with the zombie count should be nil.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "game/combat/Vida.h"
#include "game/player/LogicaJugador.h"
#include "game/register.h"
#include "game/zombies/EnemigosGenerador.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"

// ---- Counting allocator: every operator new of the process goes through here. GCC
// sees the replaced delete hand operator new's pointer to free() and takes it for a
// mismatch; here malloc is what operator new returns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace horda;

constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 30;

std::string yard(int zombies) {
    std::string objects = R"({"name": "Suelo", "position": [0,-0.5,0],
        "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [60,1,60]}]},
      {"name": "Marcador", "components": [{"type": "Puntaje"}]},
      {"name": "Player3", "tag": "Player", "position": [0,1,0],
       "components": [{"type": "Vida", "valor": 1e30}, {"type": "LogicaJugador"}]})";
    const float blocks[][2] = {{-15, -15}, {15, -15}, {-15, 15}, {15, 15},
                               {0, 20},    {0, -20},  {20, 0},   {-20, 0}};
    int i = 0;
    for (const auto& b : blocks)
        objects +=
            R"(, {"name": "Bloque)" + std::to_string(i++) + R"(", "position": [)" + std::to_string(b[0]) +
            ",1.5," + std::to_string(b[1]) +
            R"(], "components": [{"type": "NavMeshStatic", "walkable": false}, {"type": "BoxCollider", "size": [4,3,4]}]})";
    // No spawner here: the crowd's room is set in the scene.
    return R"({"settings": {"navigation": {"maxAgents": )" + std::to_string(std::max(zombies, 1)) +
           R"(}}, "objects": [)" + objects + "]}";
}

// This thread's CPU time in milliseconds: the machine is shared, and time spent waiting
// for a core is not the frame's cost. Under Node (the wasm build) there is no thread
// clock: the steady clock of the one thread stands in.
double cpu_ms() {
    timespec t{};
#ifdef __EMSCRIPTEN__
    clock_gettime(CLOCK_MONOTONIC, &t);
#else
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
#endif
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

struct Level {
    std::unique_ptr<World> world;
    SceneObject* player = nullptr;
    bool walking = false;  // the yard's player walks a circle; level 1's stands

    Level(int zombies, bool nivel1, bool gl = false) {
        if (gl) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        else unsetenv("SDL_VIDEODRIVER");
        RuntimeOptions options;
        options.headless = true;
        options.data_dir = "/tmp/horda-bench-zombies";
        options.seed = 11;
        options.register_game = register_game_types;
        options.install_game = install_game_services;
        world = create_world(options);
        float inner = 22, spread = 6;
        if (nivel1) {
            world->load_scene_now("Nivel1");
            player = world->find("Player3");
            player->get_component<Vida>()->valor = 1e30f;
            // The zombies below are the whole horde: the spawner counts them as made already
            // (it keeps its total, so the level is not won at once).
            world->find("GeneradorZombies")->get_component<EnemigosGenerador>()->cantidadZombies = 1 << 30;
            world->system<NavigationSystem>()->reserve_agents(*world, zombies);
            inner = 8;
            spread = 18;
        } else {
            world->load_scene_from_text("Bench", yard(zombies));
            player = world->find("Player3");
            walking = true;
        }
        Prefab templates[6];
        for (int k = 0; k < 6; ++k) templates[k] = world->prefabs().get("Zombie" + std::to_string(k + 1));
        // Zombies on free ground of the ring, none inside a building (it would snap to the
        // mesh's edge, on top of others snapped there).
        const Vec3 centre = player->position() * Vec3(1, 0, 1);
        const NavigationSystem& nav = *world->system<NavigationSystem>();
        for (int i = 0, placed = 0; placed < zombies && i < zombies * 20; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(zombies) +
                            0.37f * static_cast<float>(i / zombies);
            const float r = inner + spread * static_cast<float>(i % 7) / 7.0f;
            const Vec3 at = centre + Vec3(r * std::cos(a), 0, r * std::sin(a));
            const auto ground = nav.nearest_point(at);
            if (!ground || glm::distance(Vec2(ground->x, ground->z), Vec2(at.x, at.z)) > 0.05f) continue;
            world->instantiate(templates[placed % 6], at + Vec3(0, 0.2f, 0), quat_identity());
            ++placed;
        }
        for (int f = 0; f < 30; ++f) step(f);  // set-up and the first paths
    }

    // The yard's player walks a circle of 8 m, one lap in 20 s, so paths keep changing.
    void step(int frame) {
        if (walking) {
            const float a = 6.2831853f * static_cast<float>(frame) * kDt / 20.0f;
            player->set_position(Vec3(8 * std::cos(a), 1, 8 * std::sin(a)));
        }
        world->frame(kDt);
    }

    int live_zombies() const {
        int live = 0;
        for (SceneObject* z : world->find_all_with_tag("Enemigo"))
            if (auto* l = z->get_component<LogicaEnemigos>(); l && !l->inert() && !l->vida0) ++live;
        return live;
    }
    // Pairs of zombies closer than two capsule radii (their bodies overlap).
    int overlapping_pairs() const {
        std::vector<Vec3> at;
        for (SceneObject* z : world->find_all_with_tag("Enemigo"))
            if (z->get_component<LogicaEnemigos>()) at.push_back(z->position());
        int n = 0;
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = i + 1; j < at.size(); ++j)
                if (glm::distance(Vec2(at[i].x, at[i].z), Vec2(at[j].x, at[j].z)) < 0.54f) ++n;
        return n;
    }
    int zombies_in_crowd() const {
        int n = 0;
        for (SceneObject* z : world->find_all_with_tag("Enemigo"))
            if (auto* a = z->get_component<NavAgent>(); a && a->on_navmesh()) ++n;
        return n;
    }
};

void run_frames(benchmark::State& state, bool nivel1) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> ms;
    std::vector<double> allocations;
    int live = 0, in_crowd = 0, overlapping = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Level level(n, nivel1);
        state.ResumeTiming();
        ms.clear();
        allocations.clear();
        for (int f = 0; f < kFrames; ++f) {
            const long long a0 = g_allocations.load(std::memory_order_relaxed);
            const double t0 = cpu_ms();
            level.step(30 + f);
            ms.push_back(cpu_ms() - t0);
            allocations.push_back(static_cast<double>(g_allocations.load(std::memory_order_relaxed) - a0));
        }
        state.PauseTiming();
        live = level.live_zombies();
        in_crowd = level.zombies_in_crowd();
        overlapping = level.overlapping_pairs();
        state.ResumeTiming();
    }
    const double median = percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["median_us_per_zombie"] = 1000.0 * median / n;
    state.counters["allocs_per_frame"] = percentile(allocations, 0.5);
    state.counters["live_zombies"] = live;
    state.counters["in_crowd"] = in_crowd;
    state.counters["overlapping_pairs"] = overlapping;
}

// The zombie counts every frame benchmark runs at.
const std::vector<int64_t> kZombies = {25, 100, 500, 1000};

void BM_ZombieFrame(benchmark::State& state) { run_frames(state, false); }
BENCHMARK(BM_ZombieFrame)->ArgsProduct({kZombies})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Nivel1Frame(benchmark::State& state) { run_frames(state, true); }
BENCHMARK(BM_Nivel1Frame)->ArgsProduct({kZombies})->Iterations(1)->Unit(benchmark::kMillisecond);

// Unloading a level full of zombies (the yard after 30 frames of chase, replaced by an
// empty scene): every component's teardown, which must not grow with the number of
// other components.
void BM_UnloadZombies(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Level level(n, false);
        state.ResumeTiming();
        const double t0 = cpu_ms();
        level.world->load_scene_from_text("Empty", R"({"objects": []})");
        ms = cpu_ms() - t0;
    }
    state.counters["unload_ms"] = ms;
    state.counters["unload_us_per_zombie"] = 1000.0 * ms / n;
}
BENCHMARK(BM_UnloadZombies)->Arg(250)->Arg(1000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The real renderer's CPU time for one frame of level 1, after 300 frames of chase:
// gathering and culling plus the GL calls, timed without waiting for the GPU (each
// sample is finished with glFinish outside the timing).
void BM_Nivel1Submission_Gl(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        Level level(n, true, true);
        auto& render = *level.world->system<RenderSystem>();
        if (!render.renderer().draws_pixels()) {
            state.SkipWithError("no OpenGL ES context (SDL_VIDEODRIVER=offscreen unavailable)");
            return;
        }
        for (int f = 0; f < 300; ++f) {
            level.step(30 + f);
            glFinish();
        }
        state.ResumeTiming();
        ms.clear();
        for (int k = 0; k < 60; ++k) {
            const double t0 = cpu_ms();
            render.render(*level.world);
            ms.push_back(cpu_ms() - t0);
            glFinish();
        }
        state.counters["draw_calls"] = render.stats().draw_calls;
        state.counters["instances"] = render.stats().instances;
        state.counters["triangles"] = static_cast<double>(render.stats().triangles);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
}
BENCHMARK(BM_Nivel1Submission_Gl)
    ->ArgsProduct({{100, 500, 1000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
