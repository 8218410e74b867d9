// Navigation on a level-sized scene: a 60 × 60 m yard with a grid of buildings
// (solid blocks and hollow rooms with a door), marked for the navmesh.
//   - BM_NavMeshBuild: the Recast build of that level (default scene settings).
//   - BM_CrowdChase/N: one frame of N agents chasing a target that walks a circle, as
//     the zombies do: every agent's destination renewed every frame, then the
//     navigation system's step (path upkeep, DetourCrowd update, transforms written
//     back). The rest of the world's frame is not included.
//   - BM_WatchedChase/N: the same with a camera on the target looking along its way:
//     the agents it cannot see (behind it, beside it, far) steer at the crowd's far detail.
//   - BM_RawCrowdUpdate/N: DetourCrowd's own update alone in the same chase.
//   - BM_NaiveChase/N: a new path request for every agent every frame plus the update,
//     the cost the layer's path upkeep avoids.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "platform/navigation/LevelGeometry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace horda;

std::string num(float x) { return std::to_string(x); }

std::string box(const std::string& name, const Vec3& p, const Vec3& size, bool walkable, float yaw = 0) {
    return R"({"name": ")" + name + R"(", "position": [)" + num(p.x) + "," + num(p.y) + "," + num(p.z) +
           R"(], "rotation": [0,)" + num(yaw) +
           R"(,0], "components": [{"type": "NavMeshStatic", "walkable": )" + (walkable ? "true" : "false") +
           R"(}, {"type": "BoxCollider", "size": [)" + num(size.x) + "," + num(size.y) + "," + num(size.z) +
           "]}]}";
}

// The level's objects, as scene-file entries (comma separated).
std::string city_objects() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> footprint(4, 7), height(3, 9), jitter(-1.0f, 1.0f);
    std::string out = box("Ground", Vec3(0, -0.5f, 0), Vec3(60, 1, 60), true);
    int n = 0;
    // 4 × 4 blocks of 12 m with streets between; the middle stays open as a square.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if ((i == 1 || i == 2) && (j == 1 || j == 2)) continue;
            const Vec3 c(-18 + i * 12 + jitter(rng), 0, -18 + j * 12 + jitter(rng));
            const float w = footprint(rng), d = footprint(rng), h = height(rng);
            const std::string name = "B" + std::to_string(n++);
            if (n % 2) {
                out += "," + box(name, c + Vec3(0, h / 2, 0), Vec3(w, h, d), false);
                continue;
            }
            // A hollow room: four 0.3 m walls, a 1.6 m door in the south wall, a walkable inside.
            const float t = 0.3f, door = 1.6f;
            out += "," + box(name + "N", c + Vec3(0, h / 2, d / 2), Vec3(w, h, t), false);
            out += "," + box(name + "E", c + Vec3(w / 2, h / 2, 0), Vec3(t, h, d), false);
            out += "," + box(name + "W", c + Vec3(-w / 2, h / 2, 0), Vec3(t, h, d), false);
            const float side = (w - door) / 2;
            out +=
                "," + box(name + "S1", c + Vec3(-w / 2 + side / 2, h / 2, -d / 2), Vec3(side, h, t), false);
            out += "," + box(name + "S2", c + Vec3(w / 2 - side / 2, h / 2, -d / 2), Vec3(side, h, t), false);
        }
    }
    // Clutter in the square: crates and a low platform with a ramp.
    for (int k = 0; k < 12; ++k) {
        const float a = k * 0.5236f;
        out += "," + box("Crate" + std::to_string(k), Vec3(7 * std::cos(a), 0.5f, 7 * std::sin(a)),
                         Vec3(1, 1, 1), false, k * 17.0f);
    }
    out += "," + box("Stage", Vec3(0, 0.2f, 0), Vec3(4, 0.4f, 4), true);
    return out;
}

std::unique_ptr<World> make_world() {
    RuntimeOptions options;
    options.headless = true;
    options.data_dir = "/tmp/horda-bench-navigation";
    return create_world(options);
}

void BM_NavMeshBuild(benchmark::State& state) {
    auto world = make_world();
    world->load_scene_from_text("City", R"({"objects": [)" + city_objects() + "]}");
    const NavGeometry geometry = gather_scene_geometry(*world->active_scene());
    const NavSettings settings;
    int polygons = 0;
    for (auto _ : state) {
        std::string error;
        auto mesh = NavMesh::build(geometry, settings, error);
        if (!mesh) state.SkipWithError(error.c_str());
        else polygons = mesh->polygon_count();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["triangles"] = static_cast<double>(geometry.triangle_count());
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// N agents spread over the streets, a target walking a 15 m circle at 2.5 m/s.
struct Chase {
    std::unique_ptr<World> world;
    NavigationSystem* nav = nullptr;
    std::vector<NavAgent*> agents;
    float t = 0;
    static constexpr float kDt = 1.0f / 30.0f;

    SceneObject* eye = nullptr;  // a camera on the target, or null

    explicit Chase(int n, bool watched = false) : world(make_world()) {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> across(-28, 28);
        std::string objects = city_objects();
        for (int i = 0; i < n; ++i)
            objects += R"(,{"name": "Z)" + std::to_string(i) + R"(", "position": [)" + num(across(rng)) +
                       ",0," + num(across(rng)) +
                       R"(], "components": [{"type": "NavAgent", "speed": 3, "radius": 0.4}]})";
        if (watched) objects += R"(,{"name": "Eye", "components": [{"type": "Camera"}]})";
        world->load_scene_from_text("City", R"({"objects": [)" + objects + "]}");
        nav = world->system<NavigationSystem>();
        eye = world->find_path("/Eye");
        for (int i = 0; i < n; ++i)
            agents.push_back(world->find_path("/Z" + std::to_string(i))->get_component<NavAgent>());
        // Ten seconds of chase first: the crowd is converging, as in play.
        for (int i = 0; i < 300; ++i) frame();
    }
    Vec3 target() const { return Vec3(15 * std::cos(t / 6), 0, 15 * std::sin(t / 6)); }
    // A whole frame of the world (warm-up), or only the navigation step in it.
    void frame(bool whole = true) {
        t += kDt;
        const Vec3 p = target();
        if (eye) {
            eye->set_position(p + Vec3(0, 1.6f, 0));
            eye->set_rotation(quat_look_rotation(Vec3(-std::sin(t / 6), 0, std::cos(t / 6)), kUp));
        }
        for (NavAgent* a : agents) a->set_destination(p);
        if (whole) world->frame(kDt);
        else nav->update(*world);  // reads the frame time of the last frame: kDt
    }
};

void run_chase(benchmark::State& state, bool watched) {
    Chase chase(static_cast<int>(state.range(0)), watched);
    for (auto _ : state) chase.frame(false);
    int placed = 0, far = 0;
    for (NavAgent* a : chase.agents) {
        placed += a->on_navmesh();
        far += a->on_navmesh() && chase.nav->crowd()->far(a->nav().index);
    }
    state.counters["agents"] = placed;
    state.counters["far"] = far;
    state.counters["per_agent_us"] =
        benchmark::Counter(static_cast<double>(placed) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CrowdChase(benchmark::State& state) { run_chase(state, false); }
BENCHMARK(BM_CrowdChase)->Arg(25)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_WatchedChase(benchmark::State& state) { run_chase(state, true); }
BENCHMARK(BM_WatchedChase)->Arg(25)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Only dtCrowd::update, in the same chase (the navigation step runs untimed before it):
// what the layer adds on top of DetourCrowd is BM_CrowdChase minus this.
void BM_RawCrowdUpdate(benchmark::State& state) {
    Chase chase(static_cast<int>(state.range(0)));
    Crowd& crowd = *chase.nav->crowd();
    for (auto _ : state) {
        state.PauseTiming();
        chase.frame(false);
        state.ResumeTiming();
        crowd.update(Chase::kDt);
    }
}
BENCHMARK(BM_RawCrowdUpdate)->Arg(25)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// The plain way for comparison: a new path request for every agent every frame.
void BM_NaiveChase(benchmark::State& state) {
    Chase chase(static_cast<int>(state.range(0)));
    Crowd& crowd = *chase.nav->crowd();
    for (auto _ : state) {
        chase.t += Chase::kDt;
        const auto target = crowd.mesh().nearest(chase.target());
        for (NavAgent* a : chase.agents)
            if (a->on_navmesh() && target) crowd.request_target(a->nav().index, *target);
        crowd.update(Chase::kDt);
    }
}
BENCHMARK(BM_NaiveChase)->Arg(25)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
