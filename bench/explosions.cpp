// Thirty barrels bursting together among a hundred zombies: a 60 m yard with a navmesh,
// the player with his camera (the shake), 100 copies of the six shipped zombie templates
// chasing him, and 30 of the level's barrels (Nivel1Barril) in a cluster. A grenade's
// blast sets them off in a chain (every barrel within 5 m of it, and each of those within
// reach of the others): they all burn and burst on the same frame 3 s later, with their
// chunks, blasts (100 damage to the zombies around), fireballs and lights.
// Reported: that frame, the median and the worst of the 30 frames after it (one second),
// and the live particles and rigid bodies at its end. Goal: no frame over 8 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/MetalBarrel.h"
#include "game/register.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace horda;

constexpr float kDt = 1.0f / 30;

const char* kYard = R"({"objects": [
  {"name": "Suelo", "position": [0,-0.5,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [60,1,60]}]},
  {"name": "Marcador", "components": [{"type": "Puntaje"}]},
  {"name": "Player3", "tag": "Player", "position": [0,1,-20],
   "components": [{"type": "Vida", "valor": 1e30}, {"type": "LogicaJugador"}],
   "children": [{"name": "FirstPersonCharacter", "position": [0,0.7,0],
                 "components": [{"type": "Camera"}, {"type": "CamerShake", "duration": 0.35, "magnitude": 0.06}]}]}]})";

struct Yard {
    std::unique_ptr<World> world;
    std::vector<MetalBarrel*> barrels;

    Yard() {
        RuntimeOptions options;
        options.headless = true;
        options.data_dir = "/tmp/horda-bench-explosions";
        options.seed = 17;
        options.register_game = register_game_types;
        options.install_game = install_game_services;
        world = create_world(options);
        world->load_scene_from_text("Bench", kYard);
        // 6 × 5 barrels 1.2 m apart around the yard's middle: each within 5 m of several.
        const Prefab barrel = world->prefabs().get("Nivel1Barril");
        for (int i = 0; i < 30; ++i) {
            const Vec3 at((static_cast<float>(i % 6) - 2.5f) * 1.2f, 0.6f,
                          (static_cast<float>(i / 6) - 2) * 1.2f);
            barrels.push_back(world->instantiate(barrel, at, quat_identity())->get_component<MetalBarrel>());
        }
        // A ring of zombies 4 to 16 m out: the nearer ones are inside the blasts.
        Prefab templates[6];
        for (int k = 0; k < 6; ++k) templates[k] = world->prefabs().get("Zombie" + std::to_string(k + 1));
        for (int i = 0; i < 100; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 100.0f;
            const float r = 5.0f + 11.0f * static_cast<float>(i % 11) / 11.0f;
            world->instantiate(templates[i % 6], Vec3(r * std::cos(a), 0.2f, r * std::sin(a)),
                               quat_identity());
        }
        for (int f = 0; f < 30; ++f) world->frame(kDt);  // set-up and the first paths
    }

    size_t particles() const {
        size_t n = 0;
        for (Component* c : world->components())
            if (auto* p = dynamic_cast<ParticleSystem*>(c); p && p->is_active_and_enabled())
                n += p->particles().size();
        return n;
    }
    size_t bodies() const {
        size_t n = 0;
        for (Component* c : world->components())
            if (auto* b = dynamic_cast<RigidBody*>(c); b && b->is_active_and_enabled()) ++n;
        return n;
    }
};

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ThirtyBarrelsBurst(benchmark::State& state) {
    double burst = 0, median = 0, worst = 0;
    size_t particles = 0, bodies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Yard yard;
        // The chain: a blast in the middle ignites every barrel; all burst 3 s later.
        for (MetalBarrel* b : yard.barrels) b->Explosion();
        const float due = yard.barrels.front()->BurningTime;
        for (float t = 0; t + kDt < due - 1e-4f; t += kDt) yard.world->frame(kDt);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        yard.world->frame(kDt);  // the burst
        burst = ms_since(t0);
        std::vector<double> after;
        for (int f = 0; f < 30; ++f) {
            t0 = std::chrono::steady_clock::now();
            yard.world->frame(kDt);
            after.push_back(ms_since(t0));
        }
        state.PauseTiming();
        std::sort(after.begin(), after.end());
        median = after[after.size() / 2];
        worst = after.back();
        particles = yard.particles();
        bodies = yard.bodies();
        state.ResumeTiming();
    }
    state.counters["burst_frame_ms"] = burst;
    state.counters["next_second_median_ms"] = median;
    state.counters["next_second_worst_ms"] = worst;
    state.counters["live_particles"] = static_cast<double>(particles);
    state.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(BM_ThirtyBarrelsBurst)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
