// The four levels: the time a level takes to load, its navigation mesh included (the goal is
// 300 ms at most), and the frame cost of its busiest episode (20: 88 zombies) with the demo
// bot playing from the start until the result shows, median and worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/bot/BotJugador.h"
#include "game/flow/Datos.h"
#include "game/player/LogicaJugador.h"
#include "game/register.h"
#include "platform/core/World.h"
#include "platform/runtime/Runtime.h"

namespace horda {
namespace {

constexpr float kDt = 1.0f / 30.0f;

std::unique_ptr<World> new_world() {
    RuntimeOptions options;
    options.headless = true;
    options.data_dir = "/tmp/horda-bench-levels";
    options.seed = 7;
    options.register_game = register_game_types;
    options.install_game = install_game_services;
    return create_world(options);
}

std::string level(const benchmark::State& state) { return "Nivel" + std::to_string(state.range(0)); }

void BM_LoadLevel(benchmark::State& state) {
    auto world = new_world();
    world->load_scene_now("MainMenu");
    world->frame(kDt);
    for (auto _ : state) {
        world->load_scene_now(level(state));  // the scene, its templates and its navigation mesh
        state.PauseTiming();
        world->load_scene_now("MainMenu");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevel)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BusiestEpisodeFrame(benchmark::State& state) {
    std::vector<double> ms;
    int kills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = new_world();
        world->load_scene_now("MainMenu");  // its carrier is kept across loads
        world->frame(kDt);
        Datos::datos->Episodio = 20;
        Datos::datos->Cantidad = 22;
        world->load_scene_now(level(state));
        world->frame(kDt);
        world->find("Player3")->get_component<BotJugador>()->activo = true;
        LogicaJugador* jugador = world->find("Player3")->get_component<LogicaJugador>();
        state.ResumeTiming();
        ms.clear();
        for (int f = 0; f < 9300 && !world->find_path("/HUD/Resultado")->active_in_hierarchy(); ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            world->frame(kDt);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        kills = jugador->CantidadMuertes;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["worst_ms"] = ms.back();
    state.counters["kills"] = kills;
}
BENCHMARK(BM_BusiestEpisodeFrame)->DenseRange(1, 4)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace horda

BENCHMARK_MAIN();
