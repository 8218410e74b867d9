// The progress file: encode and decode of one record, and a whole purchase (one coin
// save and 21 list saves) from the shop button to the end of the frame, with the number
// of durable writes it costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/flow/ComprarArmas.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/ProgressFileFormat.h"
#include "game/flow/ProgressWriter.h"
#include "game/register.h"
#include "platform/runtime/Runtime.h"

namespace {

// The record both codec benchmarks share, so encode and decode are timed on the same content: 21
// list entries, all zero but the first two.
DatosAGuardar sample() {
    std::vector<int32_t> list(21, 0);
    list[0] = 3;
    list[1] = 7;
    return DatosAGuardar(2, 1500, list, 2);
}

// The record is built before the loop, so only encode is timed; DoNotOptimize keeps the compiler
// from dropping the unused result.
void BM_Encode(benchmark::State& state) {
    const DatosAGuardar d = sample();
    for (auto _ : state) benchmark::DoNotOptimize(ProgressFileFormat::encode(d));
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
    const auto bytes = ProgressFileFormat::encode(sample());
    for (auto _ : state) benchmark::DoNotOptimize(ProgressFileFormat::decode(bytes));
}
BENCHMARK(BM_Decode);

// The paths in "control" and "botones" must match the object names here, and BM_Purchase looks up
// ComprarArmas on the ControlJuego object.
const char* kMenu = R"({"objects": [
  {"name": "ControlJuego", "components": [
    {"type": "ControlJuego"}, {"type": "CargarGuardar"},
    {"type": "ComprarArmas", "control": "/ControlJuego", "botones": ["/B1", "/B2", "/B3"]}]},
  {"name": "B1"}, {"name": "B2"}, {"name": "B3"},
  {"name": "Datos", "components": [{"type": "Datos"}]}
]})";

// One frame runs before the write and save baselines are read, so start-up activity stays out of
// the figures. Each pass resets Monedas and Contador, because otherwise a purchase would start
// from what the previous one left.
void BM_Purchase(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "horda-bench-progress";
    std::filesystem::create_directories(dir);
    horda::RuntimeOptions o;
    o.data_dir = dir.string();
    o.register_game = horda::register_game_types;
    o.install_game = horda::install_game_services;
    auto world = horda::create_world(o);
    world->load_scene_from_text("MainMenu", kMenu);
    world->frame(1.0f / 30);
    auto* shop = world->find("ControlJuego")->get_component<ComprarArmas>();
    ProgressWriter& writer = ProgressWriter::of(*world);
    const long long writes0 = writer.durable_writes(), saves0 = writer.saves_requested();
    for (auto _ : state) {
        ControlJuego::Monedas = 1000;
        shop->Contador = 0;
        shop->RecibirCodigo(2);
        shop->comprarArma(500);
        world->frame(1.0f / 30);  // the frame's end writes the file
    }
    // Totals since the baselines become averages per purchase: 2200 saves over 100 iterations
    // would report 22.
    const double n = static_cast<double>(state.iterations());
    state.counters["saves_per_purchase"] = static_cast<double>(writer.saves_requested() - saves0) / n;
    state.counters["durable_writes_per_purchase"] =
        static_cast<double>(writer.durable_writes() - writes0) / n;
    // The world goes before the directory it was given as data_dir, and after the last use of
    // writer, which was obtained from it.
    world.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Purchase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
