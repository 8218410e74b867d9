// Frame cost of a level full of chasing zombies: a 60 m yard with a navmesh and a few
// blocks, the player walking a circle, and 25 / 100 / 500 copies of the six shipped
// zombie templates chasing him (logic + animation + physics + crowd, the whole frame).
// Each run times 600 frames one by one and reports the median and the 99th
// percentile, and the median per zombie.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/Vida.h"
#include "game/player/LogicaJugador.h"
#include "game/register.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/core/World.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace horda;

constexpr int kFrames = 600;
constexpr float kDt = 1.0f / 30;

std::string yard() {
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
    return R"({"objects": [)" + objects + "]}";
}

struct Level {
    std::unique_ptr<World> world;
    SceneObject* player = nullptr;

    explicit Level(int zombies) {
        RuntimeOptions options;
        options.headless = true;
        options.data_dir = "/tmp/horda-bench-zombies";
        options.seed = 11;
        options.register_game = register_game_types;
        world = create_world(options);
        world->load_scene_from_text("Bench", yard());
        player = world->find("Player3");
        Prefab templates[6];
        for (int k = 0; k < 6; ++k) templates[k] = world->prefabs().get("Zombie" + std::to_string(k + 1));
        // A ring of zombies 22 to 28 m out, between the blocks and the yard's edge.
        for (int i = 0; i < zombies; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(zombies);
            const float r = 22.0f + 6.0f * static_cast<float>(i % 7) / 7.0f;
            world->instantiate(templates[i % 6], Vec3(r * std::cos(a), 0.2f, r * std::sin(a)),
                               quat_identity());
        }
        for (int f = 0; f < 30; ++f) step(f);  // set-up and the first paths
    }

    // The player walks a circle of 8 m, one lap in 20 s, so paths keep changing.
    void step(int frame) {
        const float a = 6.2831853f * static_cast<float>(frame) * kDt / 20.0f;
        player->set_position(Vec3(8 * std::cos(a), 1, 8 * std::sin(a)));
        world->frame(kDt);
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void BM_ZombieFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> ms;
    int live = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Level level(n);
        state.ResumeTiming();
        ms.clear();
        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            level.step(30 + f);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.PauseTiming();
        live = 0;
        for (SceneObject* z : level.world->find_all_with_tag("Enemigo"))
            if (auto* l = z->get_component<LogicaEnemigos>(); l && !l->inert() && !l->vida0) ++live;
        state.ResumeTiming();
    }
    const double median = percentile(ms, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["median_us_per_zombie"] = 1000.0 * median / n;
    state.counters["live_zombies"] = live;
}
BENCHMARK(BM_ZombieFrame)->Arg(25)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
