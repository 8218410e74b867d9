// What the gates of the game's readers cost on the largest inputs they accept and refuse:
// the model reader (glTF binary) and the settings file. Run one benchmark per process
// under /usr/bin/time -v for its peak memory:
//   bench_file_readers --benchmark_filter=run_model/accepted_max_vertices
//   - run_model/shipped_largest: the largest committed model (baked clips included).
//   - run_model/shipped_all: every committed model, one after another.
//   - run_model/accepted_max_vertices: one mesh of 1,048,575 vertices, the most an accessor may hold.
//   - run_model/accepted_max_values: that mesh drawn by five nodes, the most values a file may read.
//   - run_model/refused_*: a count of 1.5e8, 1e12 and one whose size wraps 2^64, in small files;
//     a file one byte past the size limit.
//   - run_settings/accepted_1mb: a settings file just under 1 MB (many HUD layouts).
//   - run_settings/refused_*: 1 MB nested 500,000 deep, 70,000 deep under "fps", 1 MB + 1 byte.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/settings/Ajustes.h"
#include "platform/core/Files.h"
#include "platform/model/ModelFile.h"

namespace {

using namespace horda;

void put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::vector<unsigned char> glb(std::string json, std::vector<unsigned char> bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<unsigned char> out;
    put32(out, 0x46546C67);
    put32(out, 2);
    put32(out, static_cast<uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    put32(out, static_cast<uint32_t>(json.size()));
    put32(out, 0x4E4F534A);
    out.insert(out.end(), json.begin(), json.end());
    put32(out, static_cast<uint32_t>(bin.size()));
    put32(out, 0x004E4942);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

// One mesh of `vertices` positions (unindexed triangles), its accessor claiming `count`,
// drawn by `nodes` nodes (each reads it again).
std::vector<unsigned char> mesh_model(size_t vertices, const std::string& count, int nodes = 1) {
    std::string node_list, roots;
    for (int i = 0; i < nodes; ++i) {
        node_list += std::string(i ? ", " : "") + R"({"name": "M)" + std::to_string(i) + R"(", "mesh": 0})";
        roots += std::string(i ? ", " : "") + std::to_string(i);
    }
    std::vector<unsigned char> bin(vertices * 12);
    for (size_t i = 0; i < vertices * 3; ++i) {
        const float f = static_cast<float>(i % 97) * 0.01f;
        std::memcpy(&bin[i * 4], &f, 4);
    }
    const std::string length = std::to_string(bin.size());
    return glb(R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": )" + length +
                   R"(}], "bufferViews": [{"buffer": 0, "byteLength": )" + length +
                   R"(}], "accessors": [{"bufferView": 0, "componentType": 5126, "count": )" + count +
                   R"(, "type": "VEC3"}], "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
                   "nodes": [)" +
                   node_list + R"(], "scenes": [{"nodes": [)" + roots + "]}]}",
               bin);
}

std::vector<unsigned char> largest_shipped() {
    std::filesystem::path best;
    for (const auto& e : std::filesystem::directory_iterator(HORDA_SOURCE_ASSETS "/models"))
        if (best.empty() || e.file_size() > std::filesystem::file_size(best)) best = e.path();
    return *Files().read(best.string());
}

// The input is made inside the benchmark, so a process running one benchmark holds that
// input only (its peak memory is that input's).
using ModelInput = std::vector<unsigned char> (*)();
using SettingsInput = std::string (*)();

void run_model(benchmark::State& state, ModelInput make, bool accepted) {
    const std::vector<unsigned char> bytes = make();
    for (auto _ : state) {
        std::string error;
        auto model = ModelFile::parse(bytes, "bench", error);
        if (static_cast<bool>(model) != accepted) state.SkipWithError(("unexpected: " + error).c_str());
        benchmark::DoNotOptimize(model);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// Every committed model read once an iteration (baked clips included): what a game start
// and the web page's first level spend reading models.
void run_shipped_models(benchmark::State& state) {
    std::vector<std::vector<unsigned char>> files;
    size_t bytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(HORDA_SOURCE_ASSETS "/models")) {
        files.push_back(*Files().read(e.path().string()));
        bytes += files.back().size();
    }
    for (auto _ : state)
        for (const auto& f : files) {
            std::string error;
            auto model = ModelFile::parse(f, "bench", error);
            if (!model) state.SkipWithError(("unexpected: " + error).c_str());
            benchmark::DoNotOptimize(model);
        }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void run_settings(benchmark::State& state, SettingsInput make, bool legible) {
    const std::string text = make();
    for (auto _ : state) {
        std::vector<std::string> avisos;
        bool ok = false;
        Ajustes a = Ajustes::leer(text, avisos, &ok);
        if (ok != legible) state.SkipWithError("unexpected");
        benchmark::DoNotOptimize(a);
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
}

std::string many_layouts() {
    std::string s = R"({"fps": 60, "disposicion_hud": {)";
    for (int i = 0; s.size() < Ajustes::kMaxBytes - 200; ++i)
        s += (i ? ", " : "") + std::string("\"2.2:1 ") + std::to_string(i) +
             R"(,0,0,0": {"Disparar": {"x": 0.9, "y": 0.2, "escala": 1.3}})";
    return s + "}}";
}

std::vector<unsigned char> max_vertices() { return mesh_model(1048575, "1048575"); }
// The most values a file may have read: five reads of 3,145,725.
std::vector<unsigned char> max_values() { return mesh_model(1048575, "1048575", 5); }
std::vector<unsigned char> count_1_5e8() { return mesh_model(3, "150000000"); }
std::vector<unsigned char> count_1e12() { return mesh_model(3, "1000000000000"); }
std::vector<unsigned char> count_wraps() { return mesh_model(3, "6148914691236517206"); }
std::vector<unsigned char> past_size_limit() { return mesh_model(ModelFile::kMaxFileBytes / 12, "3"); }
std::string deep_1mb() { return std::string(500000, '[') + std::string(500000, ']'); }
std::string deep_under_fps() {
    return R"({"fps": )" + std::string(70000, '[') + std::string(70000, ']') + "}";
}
std::string settings_past_limit() { return "{" + std::string(Ajustes::kMaxBytes, ' ') + "}"; }

}  // namespace

BENCHMARK_CAPTURE(run_model, shipped_largest, largest_shipped, true)->Unit(benchmark::kMillisecond);
BENCHMARK(run_shipped_models)->Name("run_model/shipped_all")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_model, accepted_max_vertices, max_vertices, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_model, accepted_max_values, max_values, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_model, refused_count_1_5e8, count_1_5e8, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_model, refused_count_1e12, count_1e12, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_model, refused_count_wraps, count_wraps, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_model, refused_past_size_limit, past_size_limit, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(run_settings, accepted_1mb, many_layouts, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_settings, refused_1mb_deep, deep_1mb, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_settings, refused_70000_deep_under_fps, deep_under_fps, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run_settings, refused_past_size_limit, settings_past_limit, false)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
