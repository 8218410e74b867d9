// One shot of a weapon, from the fire attempt to the floating texts: the closest-hit
// ray, the damage, the impact effect and one floating text for a body hit (two for a
// head shot). Each iteration also runs one frame, so effects and texts expire and the
// world stays at its steady state (a shot every frame: about 30 effects and 30 texts
// alive); BM_FrameOnly is that frame without a shot, the *Alone cases time the shot only.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "game/combat/LogicaArma.h"
#include "game/combat/Vida.h"
#include "game/register.h"
#include "platform/core/World.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace horda;

const char* kScene = R"({"objects": [
  {"name": "Arma", "position": [0, 1, 0], "components": [{"type": "LogicaArma", "puntoDeDisparo": "/Arma/Punto",
     "fuedoDeArma": "/Arma/Destello", "efectoDanioPrefabs": "bench_impacto", "tamanioCartucho": 1000000}],
   "children": [{"name": "Punto"},
                {"name": "Destello", "components": [{"type": "ParticleSystem", "preset": "muzzle_flash", "play_on_start": false}]}]},
  {"name": "FirstPersonCharacter", "components": [{"type": "Camera"}]},
  {"name": "Zombie", "tag": "Enemigo", "position": [0, 0, 20],
   "components": [{"type": "Vida", "valor": 1e30, "textoFlotante": "bench_texto"}, {"type": "RigidBody", "isKinematic": true},
                  {"type": "BoxCollider", "center": [0, 0.8, 0], "size": [1, 1.6, 1]}],
   "children": [{"name": "Cabeza", "tag": "Enemigo", "position": [0, 1.85, 0],
                 "components": [{"type": "Vida", "padreRef": "/Zombie", "multiplicadorDanio": 2, "textoFlotante": "bench_texto"},
                                {"type": "RigidBody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.25}]}]}
]})";

std::string write_prefabs() {
    const auto dir = std::filesystem::temp_directory_path() / "horda-bench-combat";
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "bench_impacto.json")
        << R"({"name": "Impacto", "components": [{"type": "ParticleSystem", "preset": "blood"}]})";
    std::ofstream(dir / "prefabs" / "bench_texto.json")
        << R"({"name": "Texto", "components": [{"type": "WorldText"}, {"type": "TextoFlotante"}]})";
    return dir.string();
}

struct Range {
    std::unique_ptr<World> world;
    LogicaArma* arma = nullptr;

    Range() {
        RuntimeOptions o;
        o.extra_asset_roots = {write_prefabs()};
        o.data_dir = (std::filesystem::temp_directory_path() / "horda-bench-combat" / "data").string();
        o.register_game = register_game_types;
        o.install_game = install_game_services;
        world = create_world(o);
        world->load_scene_from_text("Bench", kScene);
        arma = world->find("Arma")->get_component<LogicaArma>();
        for (int i = 0; i < 30; ++i) world->frame(1.0f / 30);  // past the enabling delay
    }
};

// Aimed at the body (height 1) or the head (1.85) or past the zombie (x 5).
void run(benchmark::State& state, Vec3 at, bool shoot) {
    Range r;
    r.arma->object().set_position(at);
    for (auto _ : state) {
        if (shoot) {
            r.arma->tiempoNoDisparo = false;
            r.arma->DispararArma();
        }
        r.world->frame(1.0f / 30);
    }
    state.counters["objects"] = static_cast<double>(r.world->active_scene()->roots().size());
}

// The shot alone (the frame that follows it is not timed).
void run_shot_only(benchmark::State& state, Vec3 at) {
    Range r;
    r.arma->object().set_position(at);
    for (auto _ : state) {
        r.arma->tiempoNoDisparo = false;
        r.arma->DispararArma();
        state.PauseTiming();
        r.world->frame(1.0f / 30);
        state.ResumeTiming();
    }
}

void BM_ShotBodyAlone(benchmark::State& state) { run_shot_only(state, Vec3(0, 1, 0)); }
void BM_ShotHeadAlone(benchmark::State& state) { run_shot_only(state, Vec3(0, 1.85f, 0)); }
BENCHMARK(BM_ShotBodyAlone);
BENCHMARK(BM_ShotHeadAlone);

void BM_FrameOnly(benchmark::State& state) { run(state, Vec3(0, 1, 0), false); }
void BM_ShotMiss(benchmark::State& state) { run(state, Vec3(5, 1, 0), true); }
void BM_ShotBody(benchmark::State& state) { run(state, Vec3(0, 1, 0), true); }
void BM_ShotHead(benchmark::State& state) { run(state, Vec3(0, 1.85f, 0), true); }
BENCHMARK(BM_FrameOnly);
BENCHMARK(BM_ShotMiss);
BENCHMARK(BM_ShotBody);
BENCHMARK(BM_ShotHead);

}  // namespace

BENCHMARK_MAIN();
