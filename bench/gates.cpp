// What a door's passage through the navmesh costs (NavMeshGate): a 40 × 40 m yard with
// a 10 × 10 m room in the middle whose one doorway carries a gate, and N zombies outside
// chasing a target inside the room.
//   - BM_Build/0|1: the Recast build of the yard without and with the gate.
//   - BM_SetGateOpen: switching the gate's polygons alone.
//   - BM_ChaseFrame/N: one navigation step of the chase, the gate left open.
//   - BM_ChaseFrameGateToggled/N: the same with the gate switched before every step
//     (each switch searches every agent's path again): the worst case, a door
//     pressed every frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/navigation/LevelGeometry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace horda;

std::string wall(const std::string& name, float x, float z, float w, float d) {
    return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ",1.5," +
           std::to_string(z) +
           R"(], "components": [{"type": "NavMeshStatic", "walkable": false}, {"type": "BoxCollider", "size": [)" +
           std::to_string(w) + ",3," + std::to_string(d) + "]}]}";
}

std::string yard(bool gate, int agents) {
    std::string s =
        R"({"objects": [{"name": "Ground", "position": [0,-0.5,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [40,1,40]}]})";
    s += wall("N", 0, 5, 10, 0.3f) + wall("E", 5, 0, 0.3f, 10) + wall("W", -5, 0, 0.3f, 10);
    s += wall("S1", -3, -5, 4, 0.3f) + wall("S2", 3, -5, 4, 0.3f);  // a 2 m doorway at x = 0
    if (gate)
        s +=
            R"(, {"name": "Doorway", "position": [0,0,-5], "components": [{"type": "NavMeshGate", "size": [2.4,3,1.6]}]})";
    for (int i = 0; i < agents; ++i) {
        const float a = static_cast<float>(i) * 6.2832f / static_cast<float>(std::max(agents, 1));
        s += R"(, {"name": "Z)" + std::to_string(i) + R"(", "position": [)" +
             std::to_string(16 * std::cos(a)) + ",0," + std::to_string(16 * std::sin(a)) +
             R"(], "components": [{"type": "NavAgent", "radius": 0.4}]})";
    }
    return s + "]}";
}

std::unique_ptr<World> make_world(bool gate, int agents) {
    RuntimeOptions options;
    options.headless = true;
    options.data_dir = "/tmp/horda-bench-gates";
    auto world = create_world(options);
    world->load_scene_from_text("Yard", yard(gate, agents));
    return world;
}

void BM_Build(benchmark::State& state) {
    auto world = make_world(state.range(0) != 0, 0);
    const NavGeometry geometry = gather_scene_geometry(*world->active_scene());
    for (auto _ : state) {
        std::string error;
        auto mesh = NavMesh::build(geometry, NavSettings(), error);
        benchmark::DoNotOptimize(mesh);
    }
}
BENCHMARK(BM_Build)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SetGateOpen(benchmark::State& state) {
    auto world = make_world(true, 0);
    const NavMesh& mesh = *world->system<NavigationSystem>()->navmesh();
    bool open = false;
    for (auto _ : state) {
        mesh.set_gate_open(0, open);
        open = !open;
    }
    state.counters["polygons"] = static_cast<double>(mesh.gate_polygons(0).size());
}
BENCHMARK(BM_SetGateOpen);

struct Chase {
    static constexpr float kDt = 1.0f / 30;
    explicit Chase(int n) : world(make_world(true, n)), nav(world->system<NavigationSystem>()) {
        for (int i = 0; i < n; ++i)
            agents.push_back(world->find_path("/Z" + std::to_string(i))->get_component<NavAgent>());
        gate = world->find_path("/Doorway")->get_component<NavMeshGate>();
        for (int i = 0; i < 60; ++i) step(true);
    }
    void step(bool whole = false) {
        for (NavAgent* a : agents) a->set_destination(Vec3(0, 0, 2));
        if (whole) world->frame(kDt);
        else nav->update(*world);
    }
    std::unique_ptr<World> world;
    NavigationSystem* nav;
    NavMeshGate* gate;
    std::vector<NavAgent*> agents;
};

void BM_ChaseFrame(benchmark::State& state) {
    Chase chase(static_cast<int>(state.range(0)));
    for (auto _ : state) chase.step();
}
BENCHMARK(BM_ChaseFrame)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_ChaseFrameGateToggled(benchmark::State& state) {
    Chase chase(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        chase.gate->set_open(!chase.gate->open());
        chase.step();
    }
}
BENCHMARK(BM_ChaseFrameGateToggled)->Arg(25)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
