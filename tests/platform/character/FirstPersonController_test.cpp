// The character controller on real Bullet: walls stop it at any speed, low steps are
// climbed and high ones block, steep ramps are not walked up, and it looks from the
// virtual axes or, when they were never set, from the input manager.
#include "platform/character/FirstPersonController.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "tests/platform/physics/ContactProbe.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// A 40 × 40 floor with its top at y = 0, the player standing at the origin facing +Z,
// and `extra` objects (JSON, leading comma included).
std::string scene(const std::string& player_fields, const std::string& extra = "") {
    return R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
      {"name": "Player", "tag": "Player", "position": [0, 0.95, 0],
       "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 1.8},
                      {"type": "FirstPersonController")" +
           player_fields + R"(}],
       "children": [{"name": "FirstPersonCharacter", "position": [0, 0.8, 0]}]})" +
           extra + "]}";
}

class Character : public ::testing::Test {
protected:
    void load(const std::string& json) {
        tw.load_text(json);
        ASSERT_EQ(tw.errors(), "");
        player = tw.find("/Player");
        controller = player->get_component<FirstPersonController>();
        tw.frames(10);  // settle on the floor
        ASSERT_TRUE(controller->grounded());
    }
    void walk(float horizontal, float vertical, float seconds) {
        const int n = static_cast<int>(seconds / tw.dt());
        for (int i = 0; i < n; ++i) {
            axes().set("Horizontal", horizontal);
            axes().set("Vertical", vertical);
            tw.frames(1);
        }
    }
    VirtualAxes& axes() { return tw->system<InputSystem>()->virtual_axes(); }
    TestWorld tw;
    SceneObject* player = nullptr;
    FirstPersonController* controller = nullptr;
};

// Sizes of nothing are refused by the field reader (the scene does not load); a pitch
// range that is empty leaves the controller inert with its error.
TEST(CharacterSettings, ImpossibleFieldsAreRefused) {
    for (const char* fields : {R"(, "radius": 0)", R"(, "height": -1)"}) {
        TestWorld tw;
        try {
            tw.load_text(scene(fields));
            ADD_FAILURE() << "accepted " << fields;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find("is out of range: expected above 0"), std::string::npos)
                << e.what();
        }
    }
    TestWorld tw;
    tw.load_text(scene(R"(, "minPitch": 30, "maxPitch": -30)"));
    EXPECT_NE(tw.errors().find("FirstPersonController"), std::string::npos);
}

TEST_F(Character, StandsOnTheFloor) {
    load(scene(""));
    EXPECT_NEAR(player->position().y, 0.9f, 0.03f);  // capsule half height above y = 0
    EXPECT_NEAR(player->position().z, 0, 1e-4f);
}

struct WallCase {
    float speed;
    float seconds;
};

TEST_F(Character, WallStopsItAtAnySpeed) {
    // Wall face at z = 2.9: the capsule (radius 0.5) stops with its centre at 2.4.
    const char* wall =
        R"(, {"name": "Wall", "position": [0, 1.5, 3], "components": [{"type": "BoxCollider", "size": [10, 3, 0.2]}]})";
    for (const WallCase c : {WallCase{5, 2}, WallCase{400, 0.5f}}) {  // 400 u/s: 13 units per frame
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        load(scene(R"(, "walkSpeed": )" + std::to_string(c.speed) + R"(, "acceleration": 100000)", wall));
        walk(0, 1, c.seconds);
        EXPECT_LT(player->position().z, 2.4f + 1e-3f);
        EXPECT_GT(player->position().z, 2.3f);
        EXPECT_NEAR(player->position().y, 0.9f, 0.03f);
        EXPECT_TRUE(controller->grounded());
    }
}

TEST_F(Character, SlidesAlongAWallHitAtAnAngle) {
    load(scene(
        "",
        R"(, {"name": "Wall", "position": [0, 1.5, 3], "components": [{"type": "BoxCollider", "size": [30, 3, 0.2]}]})"));
    walk(1, 1, 2);  // diagonal into the wall: keeps going sideways
    EXPECT_LT(player->position().z, 2.41f);
    EXPECT_GT(player->position().x, 3.0f);
}

struct StepCase {
    float step;
    bool climbs;
};

TEST_F(Character, ClimbsLowStepsAndIsBlockedByHighOnes) {
    // A block from z = 2 to z = 6 whose top is `step` above the floor; stepHeight 0.3.
    for (const StepCase c : {StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.6f, false}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        const std::string block = R"(, {"name": "Step", "position": [0, )" + std::to_string(c.step / 2) +
                                  R"(, 4], "components": [{"type": "BoxCollider", "size": [6, )" +
                                  std::to_string(c.step) + R"(, 4]}]})";
        load(scene("", block));
        walk(0, 1, 1.0f);  // about 4.6 units: onto the block, not past its end at z = 6
        if (c.climbs) {
            EXPECT_GT(player->position().z, 4.0f);
            EXPECT_NEAR(player->position().y, 0.9f + c.step, 0.03f);
            EXPECT_TRUE(controller->grounded());
        } else {
            EXPECT_LT(player->position().z, 1.5f + 1e-3f);
            EXPECT_NEAR(player->position().y, 0.9f, 0.03f);
        }
        walk(0, -1, 1.5f);  // and back down onto the floor
        EXPECT_NEAR(player->position().y, 0.9f, 0.03f);
    }
}

struct RampCase {
    float degrees;
    bool walkable;
};

TEST_F(Character, WalksUpRampsWithinTheSlopeLimitOnly) {
    // A ramp rising towards +Z whose foot meets the floor near z = 3.9; slopeLimit 45.
    for (const RampCase c : {RampCase{30, true}, RampCase{60, false}}) {
        SCOPED_TRACE("ramp " + std::to_string(c.degrees));
        load(scene("", R"(, {"name": "Ramp", "position": [0, 0, 4], "rotation": [)" +
                           std::to_string(-c.degrees) +
                           R"(, 0, 0], "components": [{"type": "BoxCollider", "size": [6, 0.2, 8]}]})"));
        walk(0, 1, 1.2f);
        if (c.walkable) {
            EXPECT_GT(player->position().y, 0.9f + 0.4f);  // higher than a step
        } else {
            EXPECT_LT(player->position().y, 0.9f + 0.35f);  // at most a step's height up
            EXPECT_LT(player->position().z, 4.0f);
        }
    }
}

TEST_F(Character, LooksFromVirtualAxesWithPitchClamped) {
    load(scene(R"(, "lookSensitivity": 2, "minPitch": -80, "maxPitch": 80)"));
    SceneObject* cam = tw.find("/Player/FirstPersonCharacter");
    axes().set("Mouse X", 10);  // 10 pixels of finger travel = 1 unit = 2 degrees
    tw.frames(1);
    EXPECT_NEAR(controller->yaw(), 2, 1e-3f);
    EXPECT_NEAR(player->euler_angles().y, 2, 1e-3f);
    axes().set("Mouse X", 0);
    axes().set("Mouse Y", 1000);  // far up: clamped
    tw.frames(1);
    EXPECT_FLOAT_EQ(controller->pitch(), -80);
    EXPECT_NEAR(delta_angle(0, cam->local_euler_angles().x), -80, 1e-2f);
    axes().set("Mouse Y", -5000);
    tw.frames(1);
    EXPECT_FLOAT_EQ(controller->pitch(), 80);
    EXPECT_NEAR(player->euler_angles().y, 2, 1e-3f);  // the body only yaws
}

TEST_F(Character, TheInputManagerAndTheVirtualAxesTheFurthestPushedWins) {
    load(scene(""));
    InputSystem& input = *tw->system<InputSystem>();
    input.mouse_move(Vec2(20, 0));  // 20 px × 0.1 = 2 units = 4 degrees
    input.key("d", true);
    tw.frames(1);
    EXPECT_NEAR(controller->yaw(), 4, 1e-3f);
    tw.frames(30);
    // Facing 4 degrees right of +Z, strafing right: mostly +X.
    EXPECT_GT(player->position().x, 2.0f);

    // Touch controls holding their axes at 0, or less far, do not stop the keys.
    float x = player->position().x;
    walk(0, 0, 0.5f);
    EXPECT_GT(player->position().x - x, 2.0f);
    x = player->position().x;
    walk(-0.5f, 0, 0.5f);
    EXPECT_GT(player->position().x - x, 2.0f);
    // A stick pushed as far the other way wins.
    x = player->position().x;
    walk(-1, 0, 1);
    EXPECT_LT(player->position().x - x, -2.0f);

    // Looking: a finger's travel or the mouse, whichever is larger, never both.
    const float yaw = controller->yaw();
    axes().set("Mouse X", 30);      // 3 units
    input.mouse_move(Vec2(10, 0));  // 1 unit
    tw.frames(1);
    EXPECT_NEAR(controller->yaw() - yaw, 6, 1e-3f);
}

TEST_F(Character, FrozenTimeNeitherMovesNorTurnsIt) {
    load(scene(""));
    tw->time().set_scale(0);
    for (int i = 0; i < 30; ++i) {
        axes().set("Mouse X", 50);
        axes().set("Mouse Y", 50);
        walk(0, 1, tw.dt());
    }
    EXPECT_NEAR(player->position().z, 0, 1e-4f);
    EXPECT_FLOAT_EQ(controller->yaw(), 0);
    EXPECT_FLOAT_EQ(controller->pitch(), 0);
}

TEST_F(Character, KeepsATurnGivenByOthersAndLooksOnFromIt) {
    load(scene(""));
    SceneObject* cam = tw.find("/Player/FirstPersonCharacter");
    player->set_euler_angles(Vec3(0, 90, 0));  // placed facing +X
    cam->set_local_euler_angles(Vec3(20, 0, 0));
    axes().set("Mouse X", 10);  // +2 degrees
    axes().set("Mouse Y", 5);   // 1 degree up
    tw.frames(1);
    EXPECT_NEAR(controller->yaw(), 92, 1e-3f);
    EXPECT_NEAR(controller->pitch(), 19, 1e-3f);
    axes().set("Mouse X", 0);
    axes().set("Mouse Y", 0);
    walk(0, 1, 1);  // forward is now about +X
    EXPECT_GT(player->position().x, 3.5f);
    EXPECT_LT(std::fabs(player->position().z), 0.4f);
}

TEST_F(Character, AClosingDoorPushesItAsideInsteadOfPassingThrough) {
    // A sliding door, 0.2 thick, moved by code 0.1 a frame along +Z through where the
    // player stands (kinematic, as doors are), and a plain static block moved the same way.
    for (const char* body : {R"({"type": "RigidBody", "isKinematic": true}, )", ""}) {
        SCOPED_TRACE(body);
        load(scene("", std::string(R"(, {"name": "Door", "position": [0, 1.5, -2], "components": [)") + body +
                           R"({"type": "BoxCollider", "size": [4, 3, 0.2]}]})"));
        SceneObject* door = tw.find("/Door");
        for (int i = 0; i < 40; ++i) {
            door->set_position(door->position() + Vec3(0, 0, 0.1f));
            tw.frames(1);
            // Once the door reaches it, the player stays in front of its face.
            if (door->position().z > -0.5f) {
                ASSERT_GT(player->position().z - door->position().z, 0.6f - 0.15f) << i;
            }
        }
        EXPECT_NEAR(player->position().y, 0.9f, 0.03f);
    }
}

TEST_F(Character, WalksThroughTriggersAndTheyNoticeIt) {
    ContactProbe::register_type(Registry::instance());
    load(scene("", R"(, {"name": "Zone", "position": [0, 1.2, 3], "components": [
        {"type": "BoxCollider", "size": [4, 2, 1], "isTrigger": true}, {"type": "ContactProbe"}]})"));
    auto* probe = tw.get<ContactProbe>("/Zone");
    walk(0, 1, 1.5f);  // through the zone and out beyond it
    EXPECT_GT(player->position().z, 5.0f);
    std::vector<std::string> seen = probe->take();
    std::erase(seen, "stay:Player");
    EXPECT_EQ(seen, (std::vector<std::string>{"enter:Player", "exit:Player"}));
}

// The player dropped from `drop` above different floors (top at y = 0) lands on them.
struct FloorCase {
    const char* name;
    const char* floor;
    float drop;
};

TEST(CharacterLanding, LandsOnThickThinAndMeshFloorsFromAnyHeight) {
    const char* thick =
        R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";
    const char* thin =
        R"({"name": "Floor", "position": [0, -0.01, 0], "components": [{"type": "BoxCollider", "size": [40, 0.02, 40]}]})";
    const char* mesh = R"({"name": "Floor", "components": [{"type": "MeshCollider",
        "vertices": [[-20,0,-20],[-20,0,20],[20,0,20],[20,0,-20]], "triangles": [0,1,2,0,2,3]}]})";
    for (const FloorCase c :
         {FloorCase{"thick", thick, 2}, FloorCase{"thick", thick, 300}, FloorCase{"thin", thin, 2},
          FloorCase{"thin", thin, 300}, FloorCase{"mesh", mesh, 2}, FloorCase{"mesh", mesh, 300}}) {
        SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.drop));
        TestWorld tw;
        tw.load_text(std::string(R"({"objects": [)") + c.floor + R"(,
          {"name": "Player", "position": [0, )" +
                     std::to_string(0.9f + c.drop) +
                     R"(, 0], "components": [{"type": "FirstPersonController"}]}]})");
        ASSERT_EQ(tw.errors(), "");
        auto* controller = tw.get<FirstPersonController>("/Player");
        float lowest = 1e9f;
        for (int i = 0; i < 300; ++i) {
            tw.frames(1);
            lowest = std::min(lowest, tw.find("/Player")->position().y);
        }
        EXPECT_NEAR(tw.find("/Player")->position().y, 0.9f, 0.03f);
        EXPECT_GT(lowest, 0.9f - 0.03f);  // never below the floor, not even for a frame
        EXPECT_TRUE(controller->grounded());
    }
}

TEST(CharacterLanding, StartingHalfInsideTheFloorItRisesOntoIt) {
    const char* box =
        R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";
    const char* mesh = R"({"name": "Floor", "components": [{"type": "MeshCollider",
        "vertices": [[-20,0,-20],[-20,0,20],[20,0,20],[20,0,-20]], "triangles": [0,1,2,0,2,3]}]})";
    for (const char* floor : {box, mesh}) {
        TestWorld tw;
        tw.load_text(std::string(R"({"objects": [)") + floor + R"(,
          {"name": "Player", "position": [0, 0.6, 0], "components": [{"type": "FirstPersonController"}]}]})");
        ASSERT_EQ(tw.errors(), "");
        tw.frames(10);
        EXPECT_NEAR(tw.find("/Player")->position().y, 0.9f, 0.03f) << floor;
    }
}

TEST_F(Character, StaysOutOfANarrowCornerAtAnySpeed) {
    // Two walls meeting ahead at +Z in a 40 degree wedge; the player runs straight in.
    const char* walls = R"(,
      {"name": "Left", "position": [-1.9, 1.5, 5], "rotation": [0, 20, 0], "components": [{"type": "BoxCollider", "size": [0.2, 3, 12]}]},
      {"name": "Right", "position": [1.9, 1.5, 5], "rotation": [0, -20, 0], "components": [{"type": "BoxCollider", "size": [0.2, 3, 12]}]})";
    for (const float speed : {5.0f, 200.0f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        load(scene(R"(, "walkSpeed": )" + std::to_string(speed) + R"(, "acceleration": 100000)", walls));
        for (int i = 0; i < 60; ++i) {
            walk(0.3f * ((i / 7) % 2 ? 1 : -1), 1, tw.dt());  // and jitter sideways
            // Signed distance of the centre from each wall's inner face, measured along its normal.
            for (const char* name : {"/Left", "/Right"}) {
                SceneObject* wall = tw.find(name);
                const float side = name[1] == 'L' ? 1.0f : -1.0f;
                const Vec3 normal = wall->right() * side;
                const float d = glm::dot(player->position() - wall->position(), normal) - 0.1f;
                ASSERT_GT(d, 0.5f - 0.02f) << name << " frame " << i;
            }
        }
    }
}

// Many frames of random walking and turning in a closed room (one wall and the floor
// are triangle meshes) with steps, blocks and a ramp: the capsule never leaves the room, never sinks into the
// floor and never enters a block, whatever the speed and the frame time.
struct RoamCase {
    float speed;
    float dt;
};

TEST(CharacterRoaming, NeverLeavesTheRoomNorEntersWhatIsInIt) {
    struct Block {
        Vec3 centre, size;
    };
    const std::vector<Block> blocks = {
        {{3, 0.1f, 3}, {3, 0.2f, 3}},     // a low step
        {{-4, 1, 2}, {2, 2, 2}},          // a block too high to climb
        {{2, 1, -5}, {0.3f, 2, 6}},       // a thin partition
        {{-5, 0.25f, -4}, {2, 0.5f, 2}},  // a high step: blocks
    };
    std::string objects = R"({"name": "Floor", "components": [{"type": "MeshCollider",
        "vertices": [[-10,0,-10],[-10,0,10],[10,0,10],[10,0,-10]], "triangles": [0,1,2,0,2,3]}]},
      {"name": "N", "position": [0, 1.5, 10.15], "components": [{"type": "BoxCollider", "size": [20.6, 3, 0.3]}]},
      {"name": "S", "position": [0, 1.5, -10.15], "components": [{"type": "BoxCollider", "size": [20.6, 3, 0.3]}]},
      {"name": "E", "components": [{"type": "MeshCollider",
        "vertices": [[10,0,-10],[10,3,-10],[10,3,10],[10,0,10]], "triangles": [0,1,2,0,2,3]}]},
      {"name": "W", "position": [-10.15, 1.5, 0], "components": [{"type": "BoxCollider", "size": [0.3, 3, 20.6]}]},
      {"name": "Ramp", "position": [6, 0, -6], "rotation": [-25, 0, 0], "components": [{"type": "BoxCollider", "size": [3, 0.2, 5]}]})";
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        objects += R"(, {"name": "Block)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(b.centre.x) + "," + std::to_string(b.centre.y) + "," +
                   std::to_string(b.centre.z) + R"(], "components": [{"type": "BoxCollider", "size": [)" +
                   std::to_string(b.size.x) + "," + std::to_string(b.size.y) + "," +
                   std::to_string(b.size.z) + "]}]}";
    }
    for (const RoamCase c : {RoamCase{5, 1 / 30.0f}, RoamCase{60, 1 / 30.0f}, RoamCase{8, 1 / 3.0f}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " dt " + std::to_string(c.dt));
        TestWorld tw;
        tw.set_dt(c.dt);
        tw.load_text(R"({"objects": [)" + objects + R"(,
          {"name": "Player", "position": [0, 0.95, 0], "components": [
             {"type": "CapsuleCollider", "radius": 0.5, "height": 1.8},
             {"type": "FirstPersonController", "walkSpeed": )" +
                     std::to_string(c.speed) + R"(}]}]})");
        ASSERT_EQ(tw.errors(), "");
        SceneObject* player = tw.find("/Player");
        VirtualAxes& axes = tw->system<InputSystem>()->virtual_axes();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(-1, 1);
        float h = 0, v = 0, turn = 0;
        const float r = 0.5f - 0.02f;  // radius, less what a contact may leave
        for (int frame = 0; frame < 1500; ++frame) {
            if (frame % 12 == 0) {
                h = unit(rng);
                v = unit(rng) > -0.3f ? 1.0f : -1.0f;  // mostly forwards: into walls and corners
                turn = unit(rng) * 60;
            }
            axes.set("Horizontal", h);
            axes.set("Vertical", v);
            axes.set("Mouse X", turn);
            tw.frames(1);
            const Vec3 p = player->position();
            ASSERT_LT(std::fabs(p.x), 10 - r) << "frame " << frame;
            ASSERT_LT(std::fabs(p.z), 10 - r) << "frame " << frame;
            ASSERT_GT(p.y, 0.9f - 0.02f) << "frame " << frame;
            for (const Block& b : blocks) {
                // The capsule's axis (from the centre of its bottom sphere to that of its top
                // one) keeps a radius away from the block.
                const Vec3 half = b.size * 0.5f;
                float nearest = 1e9f;
                for (int k = 0; k <= 16; ++k) {
                    const Vec3 q = p + Vec3(0, -0.4f + 0.8f * k / 16, 0);
                    const Vec3 out = glm::max(glm::abs(q - b.centre) - half, Vec3(0));
                    nearest = std::min(nearest, glm::length(out));
                }
                ASSERT_GT(nearest, r) << "frame " << frame << " at " << p.x << " " << p.y << " " << p.z;
            }
        }
    }
}

}  // namespace
}  // namespace horda::test
