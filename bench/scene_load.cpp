// Loading level 1 from the menu as a player does (ControlJuego.CambiarNivel(1), the loading
// screen up), in a fresh world each time (nothing cached yet, as on a first visit), with the
// loader thread on and off (the web page's one thread), loads not waited for (as in a
// window). Each run times every frame from the request to the level's second frame; the
// counters are medians over the runs: the longest frame, the frames the load took, and
// the time from the request to the level's first frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/ControlJuego.h"
#include "game/register.h"
#include "platform/core/World.h"
#include "platform/runtime/Runtime.h"

namespace horda {
namespace {

constexpr float kDt = 1.0f / 30.0f;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_MenuToLevel1(benchmark::State& state) {
    const bool threads = state.range(0) != 0;
    std::vector<double> longest, frames, total;
    for (auto _ : state) {
        RuntimeOptions options;
        options.headless = true;
        options.data_dir = "/tmp/horda-bench-scene-load";
        options.seed = 7;
        options.register_game = register_game_types;
        options.install_game = install_game_services;
        auto world = create_world(options);
        world->app().deterministic_loads = false;
        world->set_loader_threads(threads);
        world->load_scene_now("MainMenu");
        for (int i = 0; i < 3; ++i) world->frame(kDt);
        ControlJuego* control = world->find("ControlJuego")->get_component<ControlJuego>();

        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        double worst = 0;
        int n = 0;
        auto timed_frame = [&] {
            const auto t0 = Clock::now();
            world->frame(kDt);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            worst = std::max(worst, ms);
            ++n;
        };
        {
            // The button's call, made inside a frame as a tap would make it.
            const auto t0 = Clock::now();
            control->CambiarNivel(1);
            worst = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        while (world->active_scene_name() != "Nivel1" && n < 10000) timed_frame();
        const double to_level = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const int load_frames = n;
        timed_frame();  // the level's first frame: every before-first-frame step runs
        timed_frame();
        longest.push_back(worst);
        frames.push_back(load_frames);
        total.push_back(to_level);
        if (world->active_scene_name() != "Nivel1") state.SkipWithError("level 1 never loaded");
    }
    state.counters["longest_frame_ms"] = median(longest);
    state.counters["load_frames"] = median(frames);
    state.counters["to_level_ms"] = median(total);
}
BENCHMARK(BM_MenuToLevel1)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace
}  // namespace horda

BENCHMARK_MAIN();
