// What generating the sounds costs the build: every recipe rendered on one thread, by
// family (CPU time per family and the seconds of sound it makes), and all of them.
// The synth tool spreads the recipes over up to four threads. Then what the game pays to
// read them back: every generated file of the build (Ogg Vorbis) read and decoded, and the
// longest loop alone.
#include <benchmark/benchmark.h>

#include "platform/audio/SoundFile.h"
#include "platform/core/Files.h"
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

#define FAMILY(F)                                                                                      \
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

void decode_files(benchmark::State& state, const std::vector<std::string>& names) {
    const horda::Files files;
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (const std::string& name : names) {
            const horda::WavData w =
                horda::read_sound_file(files, HORDA_BUILD_ASSETS "/sounds/" + name + ".ogg", name);
            seconds += w.duration();
            benchmark::DoNotOptimize(w.samples.data());
        }
    }
    state.counters["sound_seconds"] = seconds;
}

void BM_DecodeAll(benchmark::State& state) {
    std::vector<std::string> names;
    for (const synth::Recipe& r : synth::recipes()) names.push_back(r.name);
    decode_files(state, names);
}
BENCHMARK(BM_DecodeAll)->Unit(benchmark::kMillisecond);

void BM_DecodeOneMusicLoop(benchmark::State& state) { decode_files(state, {"music_streets"}); }
BENCHMARK(BM_DecodeOneMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
