// The game's on-screen stick (square travel, rest return, the moving tolerance) and the
// look-and-move controller that walks by it and by the keys.
#include <gtest/gtest.h>

#include <cmath>

#include "game/controls/ControlJoystyck.h"
#include "game/controls/FPSCamera.h"
#include "platform/core/SceneObject.h"
#include "tests/game/controls/ControlsScene.h"

namespace horda::test {
namespace {

using namespace controls;

// The knob's parent "Base" sits 400 left of and 200 below the canvas centre, so the knob
// rests at the screen point (240, 160).
constexpr Vec2 kReposo{240, 160};

std::string stick_scene(float radio, Json extra = Json::array()) {
    Json objects = Json::array({canvas(
        "UI", {rect("Base", {-400, -200}, {10, 10}, Json::array(),
                    {rect("Perilla", {0, 0}, {80, 80},
                          {image(), {{"type", "ControlJoystyck"}, {"Padre", "/UI"}, {"Radio", radio}}})})})});
    for (const Json& o : extra) objects.push_back(o);
    return scene(objects);
}

class Joystick : public ControlsTest {
protected:
    void load_stick(float radio) { load_scene(stick_scene(radio)); }
    void load_scene(const std::string& json) {
        load(json);
        tw.frames(1);
        stick = tw.get<ControlJoystyck>("/UI/Base/Perilla");
        knob = tw.find("/UI/Base/Perilla");
    }
    // Presses the knob and drags it past the UI's drag threshold, so that every later move
    // of the finger reaches the stick as a drag.
    void grab() {
        finger_down(0, kReposo);
        finger_move(0, kReposo + Vec2(0, 30));
    }
    ControlJoystyck* stick = nullptr;
    SceneObject* knob = nullptr;
};

TEST_F(Joystick, EachAxisIsClampedOnItsOwnSoTheTravelIsASquare) {
    load_stick(50);
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(stick->Vertical(), 0);
    EXPECT_FALSE(stick->IsMoving());

    grab();
    struct Case {
        Vec2 finger;  // offset from the rest point
        Vec2 axis;
    };
    const Case cases[] = {
        {{100, 25}, {1, 0.5f}},      // twice the radius right, half of it up
        {{-20, 10}, {-0.4f, 0.2f}},  // inside the square
        {{900, 900}, {1, 1}},        // far diagonal: the corner, not the circle
        {{-900, 600}, {-1, 1}},     {{-500, -400}, {-1, -1}}, {{30, -900}, {0.6f, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "finger " << c.finger.x << ", " << c.finger.y);
        finger_move(0, kReposo + c.finger);
        EXPECT_NEAR(stick->Horizontal(), c.axis.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), c.axis.y, 1e-5f);
        EXPECT_EQ(stick->axis(), Vec2(stick->Horizontal(), stick->Vertical()));
        EXPECT_TRUE(stick->IsMoving());
        // The knob follows in its parent, up to the radius on each axis.
        EXPECT_NEAR(knob->local_position().x, c.axis.x * 50, 1e-3f);
        EXPECT_NEAR(knob->local_position().y, c.axis.y * 50, 1e-3f);
        EXPECT_EQ(knob->local_position().z, 0);
    }
}

TEST_F(Joystick, ReleaseAnywhereReturnsTheKnobToRestAndZeroesTheValueAtOnce) {
    load_stick(50);
    grab();
    finger_move(0, kReposo + Vec2(700, -300));
    ASSERT_EQ(stick->axis(), Vec2(1, -1));

    finger_up(0, Vec2(1200, 700));
    EXPECT_EQ(stick->axis(), Vec2(0));
    EXPECT_FALSE(stick->IsMoving());
    EXPECT_NEAR(knob->position().x, kReposo.x, 1e-4f);
    EXPECT_NEAR(knob->position().y, kReposo.y, 1e-4f);

    // And it stays there: the next layouts keep the rest place, and a new drag starts from it.
    tw.frames(3);
    EXPECT_NEAR(knob->position().x, kReposo.x, 1e-4f);
    grab();
    finger_move(0, kReposo + Vec2(10, 0));
    EXPECT_NEAR(stick->Horizontal(), 0.2f, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), 0, 1e-5f);
}

TEST_F(Joystick, AFingerHeldStillKeepsTheLastValue) {
    load_stick(50);
    grab();
    finger_move(0, kReposo + Vec2(25, 0));
    tw.frames(10);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5f);
}

TEST_F(Joystick, IsMovingOnlyFromASquaredLengthOfOneTenBillionth) {
    // A radius of 1000 pixels makes a finger offset of d pixels an axis value of d / 1000,
    // so the tolerance can be approached with offsets well above the float resolution.
    load_stick(1000);
    grab();
    struct Case {
        Vec2 finger;
        bool moving;
    };
    const Case cases[] = {
        {{0.001f, 0}, false},                                 // 1e-6 on one axis: squared length 1e-12
        {{0.008f, 0}, false},                                 // 6.4e-11
        {{0.006f, 0.006f}, false},                            // 7.2e-11 over both axes
        {{0.012f, 0}, true},                                  // 1.44e-10
        {{0, -0.012f}, true},      {{0.008f, 0.008f}, true},  // 1.28e-10 over both axes
        {{0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "finger " << c.finger.x << ", " << c.finger.y);
        finger_move(0, kReposo + c.finger);
        EXPECT_EQ(stick->IsMoving(), c.moving) << stick->Horizontal() << ", " << stick->Vertical();
    }
}

TEST_F(Joystick, ARadioOfZeroOrLessIsRefusedAndTheStickStaysAtRest) {
    for (float radio : {0.0f, -50.0f}) {
        SCOPED_TRACE(radio);
        tw.load_text(stick_scene(radio));
        tw.frames(1);
        stick = tw.get<ControlJoystyck>("/UI/Base/Perilla");
        knob = tw.find("/UI/Base/Perilla");
        EXPECT_TRUE(stick->inert());
        EXPECT_NE(tw.errors().find("El Radio del joystick debe ser mayor que 0"), std::string::npos);
        grab();
        finger_move(0, kReposo + Vec2(40, 40));
        EXPECT_EQ(stick->axis(), Vec2(0));
        EXPECT_FALSE(stick->IsMoving());
        EXPECT_NEAR(knob->position().x, kReposo.x, 1e-4f);
        finger_up(0, kReposo);
    }
}

// ---- FPSCamera ----

std::string walker_scene(Json fields) {
    fields["type"] = "FPSCamera";
    fields["S1"] = "/UI/Base/Perilla";
    fields["FPS_Camera"] = "/Jugador/Cuerpo/Camara";
    return stick_scene(
        50, Json::array({{{"name", "Jugador"},
                          {"position", {10, 0, 0}},
                          {"rotation", {0, 90, 0}},
                          {"children",
                           {{{"name", "Cuerpo"},
                             {"components", Json::array({fields})},
                             {"children", {{{"name", "Camara"}, {"position", {0, 1.6, 0}}}}}}}}}}));
}

class Walker : public Joystick {
protected:
    void load_walker(Json fields = Json::object()) {
        load_scene(walker_scene(fields));
        cuerpo = tw.find("/Jugador/Cuerpo");
        camara = tw.find("/Jugador/Cuerpo/Camara");
        control = tw.get<FPSCamera>("/Jugador/Cuerpo");
    }
    SceneObject* cuerpo = nullptr;
    SceneObject* camara = nullptr;
    FPSCamera* control = nullptr;
};

TEST_F(Walker, KeysStepATenthOfAUnitPerFrameAlongTheObjectsOwnAxesAndOppositeKeysCancel) {
    load_walker();
    cuerpo->set_local_rotation(quat_from_euler(Vec3(0, 30, 0)));
    struct Case {
        std::vector<std::string> keys;
        Vec3 local_step;  // in the object's own axes, per frame
    };
    const Case cases[] = {
        {{"w"}, {0, 0, 0.1f}},         {{"s"}, {0, 0, -0.1f}},  {{"a"}, {-0.1f, 0, 0}},
        {{"d"}, {0.1f, 0, 0}},         {{"w", "s"}, {0, 0, 0}}, {{"a", "d"}, {0, 0, 0}},
        {{"w", "d"}, {0.1f, 0, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys[0] + (c.keys.size() > 1 ? "+" + c.keys[1] : ""));
        const Vec3 before = cuerpo->position();
        for (const std::string& k : c.keys) input_system().key(k, true);
        tw.frames(5);  // not scaled by frame time: 5 frames, 5 steps
        for (const std::string& k : c.keys) input_system().key(k, false);
        tw.frames(1);
        const Vec3 moved = cuerpo->position() - before;
        const Vec3 expected = cuerpo->rotation() * (c.local_step * 5.0f);
        EXPECT_NEAR(moved.x, expected.x, 1e-4f);
        EXPECT_NEAR(moved.y, expected.y, 1e-4f);
        EXPECT_NEAR(moved.z, expected.z, 1e-4f);
    }
}

// After a half turn by the pointer, stick-up and W both walk the way the object now faces
// (towards -X here: the player starts facing +X), at the same speed.
TEST_F(Walker, TheStickWalksWhereTheObjectFacesAtVelocidadLikeTheKeys) {
    load_walker({{"horizontalSpeed", 1}});
    EXPECT_EQ(control->velocidad, FPSCamera::kVelocidadPorDefecto);
    mouse_move(Vec2(1800, 0));  // "Mouse X" 180: a half turn
    const Vec3 facing = cuerpo->forward();
    ASSERT_NEAR(facing.x, -1, 1e-4f);

    grab();
    finger_move(0, kReposo + Vec2(25, 50));  // stick (0.5, 1): up and a little right
    const Vec3 before = cuerpo->position();
    tw.frames(30);  // one second
    const Vec3 by_stick = cuerpo->position() - before;
    EXPECT_NEAR(glm::dot(by_stick, facing), 1.0f * FPSCamera::kVelocidadPorDefecto, 1e-3f);
    EXPECT_NEAR(glm::dot(by_stick, cuerpo->right()), 0.5f * FPSCamera::kVelocidadPorDefecto, 1e-3f);
    EXPECT_NEAR(by_stick.y, 0, 1e-6f);
    finger_up(0, kReposo);

    const Vec3 before_keys = cuerpo->position();
    input_system().key("w", true);
    tw.frames(30);
    input_system().key("w", false);
    tw.frames(1);
    const Vec3 by_key = cuerpo->position() - before_keys;
    EXPECT_NEAR(glm::dot(by_key, facing), 30 * FPSCamera::kPaso, 1e-3f);

    // A full stick walks as fast as a held key at the game's 30 frames per second.
    EXPECT_NEAR(FPSCamera::kVelocidadPorDefecto, FPSCamera::kPaso * 30, 1e-6f);

    // The level sets its own speed; 0 leaves the stick without effect.
    control->velocidad = 0;
    grab();
    finger_move(0, kReposo + Vec2(0, 50));
    const Vec3 still = cuerpo->local_position();
    tw.frames(10);
    EXPECT_EQ(cuerpo->local_position(), still);
}

TEST_F(Walker, VelocidadComesFromLevelData) {
    load_walker({{"velocidad", 7.5}});
    EXPECT_EQ(control->velocidad, 7.5f);
}

TEST_F(Walker, PointerTurnsTheObjectAndPitchesTheCameraWithoutLimit) {
    load_walker({{"horizontalSpeed", 2}, {"verticalSpeed", 3}});
    // 100 pixels right and 50 up: "Mouse X" 10, "Mouse Y" 5.
    mouse_move(Vec2(100, 50));
    EXPECT_NEAR(cuerpo->local_euler_angles().y, 20, 1e-3f);
    // Up tilts the view up: a negative pitch, read back in [0, 360).
    EXPECT_NEAR(camara->local_euler_angles().x, 360 - 15, 1e-3f);
    EXPECT_NEAR(camara->local_euler_angles().y, 0, 1e-3f);
    // Far more than a quarter turn up: no limit.
    for (int i = 0; i < 7; ++i) mouse_move(Vec2(0, 50));
    const Quat expected = quat_from_euler(Vec3(-120, 0, 0));
    EXPECT_GT(std::abs(glm::dot(camara->local_rotation(), expected)), 1 - 1e-5f);
}

}  // namespace
}  // namespace horda::test
