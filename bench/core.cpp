// Engine core costs: per-frame dispatch, delayed calls, routines, scene load.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace horda {
namespace {

// Times the engine against a component that does almost nothing, so the cost measured is the
// engine's own. The benchmarks fill a world with Counters and time its frames, with delayed calls
// or routines added in some, or time loading a scene text that names them. A plain virtual-call
// loop gives the floor to compare with. Set-up stays outside the timed loops.
class Counter : public Component {
public:
    int ticks = 0;
    void on_update() override { ++ticks; }
    void Tick() { ++ticks; }
    // Never finishes by itself; the co_await hands control back each round, and without it the
    // first resume would spin forever.
    Routine Loop() {
        for (;;) {
            co_await next_frame();
            ++ticks;
        }
    }
};

// Benchmarks that refer to Counter by name, as "Tick" or "BenchCounter", call this first. The
// library may run a benchmark function several times, so it can be called repeatedly in one
// process.
void register_counter() {
    Registry::instance()
        .component<Counter>("BenchCounter")
        .field("ticks", &Counter::ticks)
        .op("Tick", &Counter::Tick);
}

std::unique_ptr<World> world_with(int n) {
    auto w = std::make_unique<World>();
    w->load_scene_from_text("Bench", R"({"objects": []})");
    for (int i = 0; i < n; ++i) w->create_object("o" + std::to_string(i))->add_component<Counter>();
    w->frame(1.0f / 30);  // starts
    return w;
}

// Baseline: the same number of indirect calls through a plain loop.
struct Plain {
    // The vector deletes PlainCounters through Plain pointers, which needs a virtual destructor.
    virtual ~Plain() = default;
    virtual void tick() = 0;
};
struct PlainCounter : Plain {
    int ticks = 0;
    void tick() override { ++ticks; }
};

void BM_PlainVirtualLoop10k(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> v;
    for (int i = 0; i < 10000; ++i) v.push_back(std::make_unique<PlainCounter>());
    for (auto _ : state) {
        for (auto& p : v) p->tick();
        // Makes the compiler treat the counters as read, so it cannot drop or merge the
        // increments.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PlainVirtualLoop10k);

void BM_FrameDispatch10k(benchmark::State& state) {
    auto w = world_with(10000);
    for (auto _ : state) {
        w->frame(1.0f / 30);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameDispatch10k);

void BM_DelayedCalls1000(benchmark::State& state) {
    register_counter();
    auto w = world_with(1000);
    std::vector<Counter*> cs;
    // Collected before timing, so the casts are not part of the result.
    for (Component* c : w->components())
        if (auto* k = dynamic_cast<Counter*>(c)) cs.push_back(k);
    for (auto _ : state) {
        // The frame below also runs every on_update, so an item here costs one delayed call plus
        // one update.
        for (Counter* c : cs) c->invoke("Tick", 0);
        w->frame(1.0f / 30);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DelayedCalls1000);

void BM_Routines1000NextFrame(benchmark::State& state) {
    auto w = world_with(1000);
    // Each routine starts once; the timed frames then resume it, on top of the usual on_update.
    for (Component* c : w->components())
        if (auto* k = dynamic_cast<Counter*>(c)) k->start_routine(k->Loop());
    for (auto _ : state) w->frame(1.0f / 30);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Routines1000NextFrame);

std::string scene_of(int n) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        // A comma precedes every object but the first, so n = 0 still gives a valid empty array.
        if (i) s += ",";
        s +=
            R"({"name": "Obj)" + std::to_string(i) +
            R"(", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [{"type": "BenchCounter", "ticks": 1}]})";
    }
    return s + "]}";
}

void BM_LoadScene2000Objects(benchmark::State& state) {
    register_counter();
    const std::string text = scene_of(2000);
    World w;
    // The same World takes every load, so later passes start from what the previous one left.
    for (auto _ : state) w.load_scene_from_text("Bench", text);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace horda

BENCHMARK_MAIN();
