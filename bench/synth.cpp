// What generating the sounds costs the build: every recipe rendered on one thread, by
// family (CPU time per family and the seconds of sound it makes), and all of them.
// The synth tool spreads the recipes over up to four threads.
#include <benchmark/benchmark.h>

#include "tools/synth/Recipes.h"

namespace {

void render_family(benchmark::State& state, int family) {
    const auto recipes = synth::recipes();
    double seconds = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        seconds = 0;
        bytes = 0;
        for (size_t i = 0; i < recipes.size(); ++i) {
            if (family >= 0 && static_cast<int>(recipes[i].family) != family) continue;
            const horda::WavData w = synth::render(recipes[i], i);
            seconds += w.duration();
            bytes += w.samples.size() * 2 + 44;
            benchmark::DoNotOptimize(w.samples.data());
        }
    }
    state.counters["sound_seconds"] = seconds;
    state.counters["wav_bytes"] = static_cast<double>(bytes);
}

void BM_All(benchmark::State& state) { render_family(state, -1); }
BENCHMARK(BM_All)->Unit(benchmark::kMillisecond);

#define FAMILY(F)                                                                                   \
    void BM_##F(benchmark::State& state) { render_family(state, static_cast<int>(synth::Family::F)); } \
    BENCHMARK(BM_##F)->Unit(benchmark::kMillisecond)
FAMILY(Weapon);
FAMILY(Handling);
FAMILY(Zombie);
FAMILY(Impact);
FAMILY(Step);
FAMILY(World);
FAMILY(Music);
FAMILY(Ambience);

}  // namespace

BENCHMARK_MAIN();
