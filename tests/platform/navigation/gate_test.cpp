// Doorways in the navmesh: agents pass an open gate and are held by a closed one,
// whichever way it changes while they walk; the file and live readers agree on gates.
#include <gtest/gtest.h>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// A 30 m yard cut in two by a wall with a 2 m doorway at x = 0; the gate covers the doorway.
std::string walled_yard(bool open) {
    return std::string(R"({"objects": [
      {"name": "Yard", "position": [0,-0.5,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [30,1,30]}]},
      {"name": "WallL", "position": [-8.5,1.5,0], "components": [{"type": "NavMeshStatic", "walkable": false}, {"type": "BoxCollider", "size": [15,3,0.4]}]},
      {"name": "WallR", "position": [8.5,1.5,0], "components": [{"type": "NavMeshStatic", "walkable": false}, {"type": "BoxCollider", "size": [15,3,0.4]}]},
      {"name": "Doorway", "position": [0,0,0], "rotation": [0,0,0], "components": [{"type": "NavMeshGate", "center": [0,1,0], "size": [2.4,3,1.6], "open": )") +
           (open ? "true" : "false") + R"(}]},
      {"name": "Zombie", "position": [3,0,-8], "components": [{"type": "NavAgent", "radius": 0.4}]}]})";
}

class Gate : public ::testing::Test {
protected:
    void load(bool open) {
        tw.load_text(walled_yard(open));
        zombie = tw.find("/Zombie");
        tw.get<NavAgent>("/Zombie")->set_destination(Vec3(3, 0, 8));
    }
    // Runs up to `seconds`; the furthest z reached.
    float walk(float seconds) {
        float furthest = -100;
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            tw.frames(1);
            furthest = std::max(furthest, zombie->position().z);
        }
        return furthest;
    }
    NavMeshGate& gate() { return *tw.get<NavMeshGate>("/Doorway"); }
    TestWorld tw;
    SceneObject* zombie = nullptr;
};

TEST_F(Gate, AnOpenGateLetsTheAgentThroughTheDoorway) {
    load(true);
    walk(12);
    EXPECT_NEAR(glm::distance(zombie->position(), Vec3(3, 0, 8)), 0, 0.4f);
    EXPECT_TRUE(tw->system<NavigationSystem>()->built_while_loading())
        << "the file's reading saw the gate too";
}

TEST_F(Gate, AClosedGateHoldsTheAgentAndOpeningItLetsItOn) {
    load(false);
    EXPECT_LT(walk(10), 0.0f) << "never through the closed doorway";
    gate().set_open(true);
    walk(10);
    EXPECT_NEAR(glm::distance(zombie->position(), Vec3(3, 0, 8)), 0, 0.4f);
}

TEST_F(Gate, ClosingTheGateWhileTheAgentWalksToItStopsItShort) {
    load(true);
    walk(1);
    ASSERT_LT(zombie->position().z, -3.0f);
    gate().set_open(false);
    EXPECT_LT(walk(10), 0.0f);
    const NavMesh& mesh = *tw->system<NavigationSystem>()->navmesh();
    EXPECT_FALSE(mesh.gate_polygons(0).empty());
    EXPECT_FALSE(mesh.gate_open(0));
}

}  // namespace
}  // namespace horda::test
