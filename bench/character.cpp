// One step of the first-person character controller (sweeps, step-up, ground snap,
// penetration check) in a level of 500 static boxes and 100 zombie capsules: the
// player walks and turns (bumping into boxes), or stands still.
#include <benchmark/benchmark.h>

#include <random>

#include "platform/character/FirstPersonController.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace horda;

struct Level {
    std::unique_ptr<World> world;
    FirstPersonController* controller = nullptr;
    VirtualAxes* axes = nullptr;

    Level() {
        RuntimeOptions options;
        options.headless = true;
        options.data_dir = "/tmp/horda-bench-character";
        world = create_world(options);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-50, 50), size(0.5f, 4), angle(0, 360);
        std::string objects =
            R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [120, 1, 120]}]})";
        for (int i = 0; i < 500; ++i) {
            objects += std::string(R"(,{"name": "Box)") + std::to_string(i) + R"(", "position": [)" +
                       std::to_string(across(rng)) + "," + std::to_string(size(rng) / 2) + "," +
                       std::to_string(across(rng)) + R"(], "rotation": [0,)" + std::to_string(angle(rng)) +
                       R"(,0], "components": [{"type": "BoxCollider", "size": [)" +
                       std::to_string(size(rng)) + "," + std::to_string(size(rng)) + "," +
                       std::to_string(size(rng)) + "]}]}";
        }
        for (int i = 0; i < 100; ++i) {
            objects +=
                R"(,{"name": "Zombie)" + std::to_string(i) + R"(", "position": [)" +
                std::to_string(across(rng)) + ",1," + std::to_string(across(rng)) +
                R"(], "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8}]})";
        }
        objects += R"(,{"name": "Player", "position": [0, 0.95, 0], "components": [
            {"type": "CapsuleCollider", "radius": 0.5, "height": 1.8}, {"type": "FirstPersonController"}],
            "children": [{"name": "FirstPersonCharacter", "position": [0, 0.7, 0]}]})";
        world->load_scene_from_text("Bench", R"({"objects": [)" + objects + "]}");
        for (int i = 0; i < 10; ++i) world->frame(1 / 30.0f);
        controller = world->find_path("/Player")->get_component<FirstPersonController>();
        axes = &world->system<InputSystem>()->virtual_axes();
    }
};

Level& level() {
    static Level l;
    return l;
}

// The frame time stays that of the last frame (1/30 s): each call is one frame's step.
void BM_CharacterWalkAndTurn(benchmark::State& state) {
    Level& l = level();
    l.axes->set("Vertical", 1);
    l.axes->set("Horizontal", 0.3f);
    l.axes->set("Mouse X", 20);  // 4 degrees a step: circles that meet boxes now and then
    for (auto _ : state) l.controller->on_update();
    state.counters["grounded"] = l.controller->grounded();
}
BENCHMARK(BM_CharacterWalkAndTurn);

void BM_CharacterStandStill(benchmark::State& state) {
    Level& l = level();
    l.axes->set("Vertical", 0);
    l.axes->set("Horizontal", 0);
    l.axes->set("Mouse X", 0);
    for (int i = 0; i < 30; ++i) l.controller->on_update();  // come to rest
    for (auto _ : state) l.controller->on_update();
}
BENCHMARK(BM_CharacterStandStill);

}  // namespace

BENCHMARK_MAIN();
