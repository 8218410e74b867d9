// Ray casts through the physics layer against a raw Bullet rayTest on the same
// world: 500 static boxes and 100 capsule bodies. Also sphere overlaps and one fixed
// step of that world, and rays into a packed horde of zombie bodies and its steps
// (BM_RaycastHorde, BM_FixedStepHorde). BM_RaycastLayer's counters off_layer and off_bullet count the
// rays (of 1024) whose closest hit differs from a brute-force exact reference: the
// layer should have none; Bullet's iterative convex ray test misses some.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <random>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/ExactRay.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace horda;

struct Level {
    std::unique_ptr<World> world;
    PhysicsWorld* physics = nullptr;
    std::vector<std::pair<Vec3, Vec3>> rays;  // origin, unit direction

    Level() {
        RuntimeOptions options;
        options.headless = true;
        options.data_dir = "/tmp/horda-bench-physics";
        world = create_world(options);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-50, 50), size(0.5f, 4), angle(0, 360);
        std::string objects;
        for (int i = 0; i < 500; ++i) {
            objects +=
                (i ? "," : "") + std::string(R"({"name": "Box)") + std::to_string(i) + R"(", "position": [)" +
                std::to_string(across(rng)) + "," + std::to_string(size(rng)) + "," +
                std::to_string(across(rng)) + R"(], "rotation": [0,)" + std::to_string(angle(rng)) +
                R"(,0], "components": [{"type": "BoxCollider", "size": [)" + std::to_string(size(rng)) + "," +
                std::to_string(size(rng)) + "," + std::to_string(size(rng)) + "]}]}";
        }
        for (int i = 0; i < 100; ++i) {
            objects +=
                R"(,{"name": "Zombie)" + std::to_string(i) + R"(", "position": [)" +
                std::to_string(across(rng)) + ",1," + std::to_string(across(rng)) +
                R"(], "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8}]})";
        }
        world->load_scene_from_text("Bench", R"({"objects": [)" + objects + "]}");
        world->frame(0.02f);
        physics = world->system<PhysicsWorld>();
        std::uniform_real_distribution<float> height(0.5f, 3), turn(0, 6.2831853f);
        for (int i = 0; i < 1024; ++i) {
            const float a = turn(rng);
            rays.emplace_back(Vec3(across(rng), height(rng), across(rng)),
                              glm::normalize(Vec3(std::cos(a), -0.02f, std::sin(a))));
        }
    }
};

Level& level() {
    static Level l;
    return l;
}

constexpr float kRayLength = 200;

// The closest hit of each ray by brute force: every object's exact test (ExactRay.h).
float reference_distance(btDiscreteDynamicsWorld& bullet, const Vec3& o, const Vec3& d) {
    ExactHit best;
    const btVector3 from = to_bt(o), to = to_bt(o + d * kRayLength);
    auto& objects = bullet.getCollisionObjectArray();
    for (int k = 0; k < objects.size(); ++k) exact_ray_test(*objects[k], from, to, best);
    return best.fraction < 1 ? best.fraction * kRayLength : -1;
}

// How many of the 1024 rays get another closest hit (2 cm or more apart, or hit
// against miss) from the layer, and from Bullet's rayTest, than from the reference.
std::pair<int, int> disagreements(Level& l) {
    int layer = 0, raw = 0;
    btDiscreteDynamicsWorld& bullet = l.physics->bullet().dynamics();
    auto differs = [](float a, float b) { return (a < 0) != (b < 0) || std::abs(a - b) > 0.02f; };
    for (const auto& [o, d] : l.rays) {
        const float expected = reference_distance(bullet, o, d);
        const auto hit = l.physics->raycast(o, d, kRayLength);
        layer += differs(hit ? hit->distance : -1, expected);
        const btVector3 from = to_bt(o), to = to_bt(o + d * kRayLength);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bullet.rayTest(from, to, cb);
        raw += differs(cb.hasHit() ? cb.m_closestHitFraction * kRayLength : -1, expected);
    }
    return {layer, raw};
}

void BM_RaycastLayer(benchmark::State& state) {
    Level& l = level();
    const auto [layer_off, raw_off] = disagreements(l);
    state.counters["off_layer"] = layer_off;
    state.counters["off_bullet"] = raw_off;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [o, d] = l.rays[i++ & 1023];
        const auto hit = l.physics->raycast(o, d, kRayLength);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastLayer);

// The same rays with no length limit (the layer clips them to the world's bounds).
void BM_RaycastLayerEndless(benchmark::State& state) {
    Level& l = level();
    size_t i = 0;
    for (auto _ : state) {
        const auto& [o, d] = l.rays[i++ & 1023];
        benchmark::DoNotOptimize(l.physics->raycast(o, d));
    }
}
BENCHMARK(BM_RaycastLayerEndless);

void BM_RaycastRawBullet(benchmark::State& state) {
    Level& l = level();
    btDiscreteDynamicsWorld& bullet = l.physics->bullet().dynamics();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [o, d] = l.rays[i++ & 1023];
        const btVector3 from = to_bt(o), to = to_bt(o + d * kRayLength);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bullet.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastRawBullet);

void BM_OverlapSphere(benchmark::State& state) {
    Level& l = level();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(l.physics->overlap_sphere(l.rays[i++ & 1023].first, 5));
}
BENCHMARK(BM_OverlapSphere);

// One whole physics step: sync of 600 colliders, Bullet step, contacts.
void BM_FixedStep(benchmark::State& state) {
    Level& l = level();
    for (auto _ : state) l.physics->fixed_step(*l.world, 0.02f);
}
BENCHMARK(BM_FixedStep);

// Many dynamic bodies: N crates and balls dropped in a walled 20 × 20 m pen, stepped
// for 2 s first so that they have landed and pile up (contacts, some asleep).
void BM_FixedStepDynamic(benchmark::State& state) {
    RuntimeOptions options;
    options.headless = true;
    options.data_dir = "/tmp/horda-bench-physics";
    auto world = create_world(options);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> across(-9, 9), up(1, 12);
    std::string objects =
        R"({"name": "Floor", "position": [0,-0.5,0], "components": [{"type": "BoxCollider", "size": [24,1,24]}]})";
    const std::pair<const char*, const char*> walls[] = {{"[10.5,1,0]", "[1,3,22]"},
                                                         {"[-10.5,1,0]", "[1,3,22]"},
                                                         {"[0,1,10.5]", "[22,3,1]"},
                                                         {"[0,1,-10.5]", "[22,3,1]"}};
    for (const auto& [position, size] : walls)
        objects += std::string(R"(,{"name": "Wall", "position": )") + position +
                   R"(, "components": [{"type": "BoxCollider", "size": )" + size + "}]}";
    for (int i = 0; i < state.range(0); ++i) {
        const std::string shape = i % 2 ? R"({"type": "SphereCollider", "radius": 0.3})"
                                        : R"({"type": "BoxCollider", "size": [0.6,0.6,0.6]})";
        objects += R"(,{"name": "Body)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(across(rng)) + "," + std::to_string(up(rng)) + "," +
                   std::to_string(across(rng)) + R"(], "components": [{"type": "RigidBody", "mass": 2}, )" +
                   shape + "]}";
    }
    world->load_scene_from_text("Pen", R"({"objects": [)" + objects + "]}");
    auto* physics = world->system<PhysicsWorld>();
    for (int i = 0; i < 100; ++i) physics->fixed_step(*world, 0.02f);
    for (auto _ : state) physics->fixed_step(*world, 0.02f);
}
BENCHMARK(BM_FixedStepDynamic)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// A horde: N zombies as the prefabs build them (kinematic body and capsule, a head zone
// riding on a child), packed 0.6 m apart in a square, and the player's sight rays from
// 10 m outside it aimed into it (the front rows stop them).
struct Horde {
    std::unique_ptr<World> world;
    PhysicsWorld* physics = nullptr;
    std::vector<SceneObject*> zombies, heads;
    std::vector<std::pair<Vec3, Vec3>> rays;

    explicit Horde(int n) {
        RuntimeOptions options;
        options.headless = true;
        options.data_dir = "/tmp/horda-bench-physics";
        world = create_world(options);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        std::string objects;
        for (int i = 0; i < n; ++i) {
            const float x = 0.6f * static_cast<float>(i % side), z = 0.6f * static_cast<float>(i / side);
            objects += (i ? "," : "") + std::string(R"({"name": "Z)") + std::to_string(i) +
                       R"(", "position": [)" + std::to_string(x) + ",0," + std::to_string(z) +
                       R"(], "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                       {"type": "CapsuleCollider", "center": [0,0.76,0], "radius": 0.27, "height": 1.52}],
                       "children": [{"name": "Body", "children": [{"name": "Cabeza", "position": [0,1.65,0.01],
                       "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                       {"type": "SphereCollider", "radius": 0.16}]}]}]})";
        }
        world->load_scene_from_text("Horde", R"({"objects": [)" + objects + "]}");
        world->frame(0.02f);
        physics = world->system<PhysicsWorld>();
        for (int i = 0; i < n; ++i) {
            zombies.push_back(world->find_path("/Z" + std::to_string(i)));
            heads.push_back(world->find_path("/Z" + std::to_string(i) + "/Body/Cabeza"));
        }
        const float middle = 0.3f * static_cast<float>(side - 1);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> turn(0, 6.2831853f), spread(-0.5f, 0.5f), height(0.8f, 1.7f);
        for (int i = 0; i < 256; ++i) {
            const float a = turn(rng);
            const Vec3 o(middle + (middle + 10) * std::cos(a), 1.6f, middle + (middle + 10) * std::sin(a));
            const Vec3 target(middle + spread(rng) * middle, height(rng), middle + spread(rng) * middle);
            rays.emplace_back(o, glm::normalize(target - o));
        }
    }
};

void BM_RaycastHorde(benchmark::State& state) {
    Horde h(static_cast<int>(state.range(0)));
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [o, d] = h.rays[i++ & 255];
        const auto hit = h.physics->raycast(o, d);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastHorde)->Arg(100)->Arg(500)->Arg(1000);

// One physics step of the horde as in play: every zombie moved and turned a little,
// and every head zone moved by its pose, before each step.
void BM_FixedStepHorde(benchmark::State& state) {
    Horde h(static_cast<int>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (size_t k = 0; k < h.zombies.size(); ++k) {
            const float phase = 0.1f * static_cast<float>(step) + static_cast<float>(k);
            h.zombies[k]->set_position(h.zombies[k]->position() +
                                       Vec3(0.01f * std::sin(phase), 0, 0.01f * std::cos(phase)));
            h.zombies[k]->set_rotation(quat_from_euler(Vec3(0, 20 * std::sin(phase), 0)));
            h.heads[k]->set_local_position(Vec3(0, 1.65f + 0.03f * std::sin(2 * phase), 0.01f));
        }
        h.physics->fixed_step(*h.world, 0.02f);
    }
}
BENCHMARK(BM_FixedStepHorde)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
