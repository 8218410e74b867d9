// The character controller on real Bullet: walls stop it at any speed, low steps are
// climbed and high ones block, steep ramps are not walked up, and it looks from the
// virtual axes or, when they were never set, from the input manager.
#include "platform/character/FirstPersonController.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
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
                      {"type": "FirstPersonController")" + player_fields + R"(}],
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
    const char* wall = R"(, {"name": "Wall", "position": [0, 1.5, 3], "components": [{"type": "BoxCollider", "size": [10, 3, 0.2]}]})";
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
    load(scene("", R"(, {"name": "Wall", "position": [0, 1.5, 3], "components": [{"type": "BoxCollider", "size": [30, 3, 0.2]}]})"));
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
        load(scene("", R"(, {"name": "Ramp", "position": [0, 0, 4], "rotation": [)" + std::to_string(-c.degrees) +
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

TEST_F(Character, FallsBackToTheInputManagerWhenAVirtualAxisWasNeverSet) {
    load(scene(""));
    InputSystem& input = *tw->system<InputSystem>();
    input.mouse_move(Vec2(20, 0));  // 20 px × 0.1 = 2 units = 4 degrees
    input.key("d", true);
    tw.frames(1);
    EXPECT_NEAR(controller->yaw(), 4, 1e-3f);
    tw.frames(30);
    // Facing 4 degrees right of +Z, strafing right: mostly +X.
    EXPECT_GT(player->position().x, 2.0f);

    // Once a virtual axis is set, it wins over the keys (even at 0).
    axes().set("Horizontal", 0);
    const float x = player->position().x;
    for (int i = 0; i < 30; ++i) tw.frames(1);
    EXPECT_LT(player->position().x - x, 0.5f);  // only the deceleration
}

TEST_F(Character, FrozenTimeDoesNotMoveIt) {
    load(scene(""));
    tw->time().set_scale(0);
    walk(0, 1, 1);
    EXPECT_NEAR(player->position().z, 0, 1e-4f);
}

}  // namespace
}  // namespace horda::test
