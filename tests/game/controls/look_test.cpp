// Touch look controllers: the drag look with absolute angles and its wrap rules, and the
// swipe look whose turn rate grows with the finger's distance from where it went down.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/controls/FPS_Camera.h"
#include "game/controls/MoveCamera.h"
#include "game/controls/Swiper.h"
#include "platform/core/SceneObject.h"
#include "tests/game/controls/ControlsScene.h"

namespace horda::test {
namespace {

using namespace controls;

constexpr float kAncho = 1280, kAlto = 720;  // the test world's screen

// True when two rotations turn alike (q and -q included).
::testing::AssertionResult same_rotation(const Quat& a, const Quat& b) {
    if (std::abs(glm::dot(a, b)) > 1 - 1e-5f) return ::testing::AssertionSuccess();
    const Vec3 ea = euler_from_quat(a), eb = euler_from_quat(b);
    return ::testing::AssertionFailure() << "(" << ea.x << ", " << ea.y << ", " << ea.z << ") vs (" << eb.x
                                         << ", " << eb.y << ", " << eb.z << ")";
}

// ---- MoveCamera ----

class DragLook : public ControlsTest {
protected:
    void SetUp() override {
        load(scene(
            {{{"name", "Player"}},
             {{"name", "Vista"}, {"rotation", {20, 40, 0}}, {"components", {{{"type", "MoveCamera"}}}}}}));
        tw.frames(1);
        vista = tw.find("/Vista");
        look = tw.get<MoveCamera>("/Vista");
    }
    // One finger from the screen centre by `travel` (fractions of the screen size), then lifted.
    void drag(Vec2 travel) {
        const Vec2 from{kAncho / 2, kAlto / 2};
        finger_down(0, from);
        finger_move(0, from + travel * Vec2(kAncho, kAlto));
        finger_up(0, from + travel * Vec2(kAncho, kAlto));
        tw.frames(1);
    }
    SceneObject* vista = nullptr;
    MoveCamera* look = nullptr;
};

TEST_F(DragLook, StartsLevelWhateverTheLevelDataRotation) {
    EXPECT_TRUE(same_rotation(vista->rotation(), quat_identity()));
    EXPECT_EQ(look->yaw(), 0);
    EXPECT_EQ(look->pitch(), 0);
}

struct DragCase {
    const char* what;
    std::vector<Vec2> before;  // earlier drags that set the starting angles
    Vec2 travel;               // the drag measured, in fractions of the screen
    float yaw, pitch;          // afterwards
};

TEST_F(DragLook, AnglesComeFromTheTravelSinceTheTouchBeganAndWrapIntoZeroTo360) {
    const Vec2 down{0, -1}, up{0, 1}, right{1, 0};
    const DragCase cases[] = {
        {"half a screen up from level: -45 stored as 315", {}, {0, 0.5f}, 0, 315},
        {"a whole width right: 180", {}, right, 180, 0},
        {"a quarter left: -45 stored as 315", {}, {-0.25f, 0}, 315, 0},
        {"each full-height drag down adds 90 to the pitch", {down}, {0, -1}, 0, 180},
        {"upside down at 180 the yaw is reversed: -180 wrapped to 180", {down, down}, right, 180, 180},
        {"pitch 60: a quarter right gives 45", {{0, -2.0f / 3}}, {0.25f, 0}, 45, 60},
        {"pitch 120: reversed, -45 stored as 315", {{0, -2.0f / 3}, {0, -2.0f / 3}}, {0.25f, 0}, 315, 120},
        {"pitch exactly 90 is not reversed", {down}, {0.25f, 0}, 45, 90},
        {"pitch exactly 270 is not reversed", {up}, {0.25f, 0}, 45, 270},
        {"yaw past 360 wraps: 270 + 180 = 90", {right, {0.5f, 0}}, right, 90, 0},
        {"both at once", {}, {0.5f, 0.25f}, 90, 360 - 22.5f},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh scene: level angles
        for (const Vec2& b : c.before) drag(b);
        drag(c.travel);
        EXPECT_NEAR(look->yaw(), c.yaw, 1e-3f);
        EXPECT_NEAR(look->pitch(), c.pitch, 1e-3f);
        EXPECT_TRUE(same_rotation(vista->rotation(), quat_from_euler(Vec3(c.pitch, c.yaw, 0))));
    }
}

TEST_F(DragLook, ATouchTurnsNothingUntilItMovesAndAStillFingerKeepsTheRotation) {
    drag({0.25f, 0});
    ASSERT_NEAR(look->yaw(), 45, 1e-3f);
    const Quat before = vista->rotation();

    finger_down(0, {100, 100});  // Began: the new start, no turn
    EXPECT_NEAR(look->yaw(), 45, 1e-3f);
    tw.frames(3);  // Stationary
    EXPECT_NEAR(look->yaw(), 45, 1e-3f);
    EXPECT_TRUE(same_rotation(vista->rotation(), before));

    // The new touch starts from where the previous one left off.
    finger_move(0, {100 + kAncho / 4, 100});
    EXPECT_NEAR(look->yaw(), 90, 1e-3f);
    // The travel is the total since the touch began, not per frame.
    finger_move(0, {100 + kAncho / 8, 100});
    EXPECT_NEAR(look->yaw(), 67.5f, 1e-3f);
}

TEST_F(DragLook, OnlyTheFirstFingerCounts) {
    finger_down(0, {200, 200});
    finger_down(1, {900, 400});
    finger_move(1, {900 + kAncho / 4, 400 - kAlto / 4});  // the second finger drags: ignored
    finger_move(1, {900 + kAncho / 2, 400});
    EXPECT_EQ(look->yaw(), 0);
    EXPECT_EQ(look->pitch(), 0);
    finger_move(0, {200 + kAncho / 4, 200});
    EXPECT_NEAR(look->yaw(), 45, 1e-3f);
}

// ---- Swiper ----

class SwipeLook : public ControlsTest {
protected:
    void load_swiper(Vec3 camera_angles) {
        load(scene({{{"name", "Camara"}, {"rotation", {camera_angles.x, camera_angles.y, camera_angles.z}}},
                    {{"name", "Control"}, {"components", {{{"type", "Swiper"}, {"cam", "/Camara"}}}}}}));
        tw.frames(1);
        camara = tw.find("/Camara");
        swiper = tw.get<Swiper>("/Control");
    }
    // Holds finger `id` at `offset` from `start` for `frames` frames, nudging it by half a
    // pixel each frame so that every frame is a move (a still finger turns nothing).
    void hold(int id, Vec2 start, Vec2 offset, int frames) {
        for (int i = 0; i < frames; ++i) {
            nudge_ = -nudge_;
            input_system().touch(InputSystem::TouchEvent::Move, id, start + offset + Vec2(nudge_, 0));
            tw.frames(1);
        }
    }
    float nudge_ = -0.5f;
    SceneObject* camara = nullptr;
    Swiper* swiper = nullptr;
};

TEST_F(SwipeLook, TheFingersDistanceFromItsStartSetsATurnRate) {
    load_swiper({0, 0, 0});
    const Vec2 start{500, 300};
    finger_down(0, start);
    hold(0, start, {100, 0}, 30);  // one second, 100 pixels right
    // 100 px × 0.5 × -(-1) = 50 degrees per second to the right.
    EXPECT_NEAR(swiper->yaw(), 50, 1e-3f);
    EXPECT_NEAR(swiper->pitch(), 0, 1e-6f);
    EXPECT_TRUE(same_rotation(camara->rotation(), quat_from_euler(Vec3(0, 50, 0))));
    EXPECT_TRUE(tw.logged("estoy aqui"));

    tw.frames(5);  // a still finger: the rate is applied only while it moves
    EXPECT_NEAR(swiper->yaw(), 50, 1e-3f);

    hold(0, start, {0, -60}, 15);  // half a second 60 px below the start: tilts down
    EXPECT_NEAR(swiper->pitch(), 15, 1e-3f);
    EXPECT_NEAR(swiper->yaw(), 50, 0.02f);  // the nudges leave a hundredth of a degree
}

TEST_F(SwipeLook, PitchStaysWithin45DegreesAndTheYawIsNotWrapped) {
    load_swiper({0, 0, 0});
    const Vec2 start{640, 360};
    finger_down(0, start);
    for (int i = 0; i < 60; ++i) {
        hold(0, start, {400, -300}, 1);  // down and right, fast
        ASSERT_LE(swiper->pitch(), 45.0f);
        ASSERT_GE(swiper->pitch(), -45.0f);
    }
    EXPECT_EQ(swiper->pitch(), 45.0f);
    EXPECT_GT(swiper->yaw(), 360.0f);  // about 400 degrees after two seconds
    EXPECT_TRUE(same_rotation(camara->rotation(), quat_from_euler(Vec3(45, swiper->yaw(), 0))));

    for (int i = 0; i < 60; ++i) hold(0, start, {0, 300}, 1);  // now far above
    EXPECT_EQ(swiper->pitch(), -45.0f);
}

TEST_F(SwipeLook, ANewFingerReplacesTheStartForEveryFingerAndEachMovingFingerTurns) {
    load_swiper({0, 0, 0});
    finger_down(0, {100, 300});
    hold(0, {100, 300}, {20, 0}, 2);
    const float dt = tw.dt();
    EXPECT_NEAR(swiper->yaw(), 2 * 20 * dt * 0.5f, 1e-4f);

    // Finger 1 goes down at (600, 300) while finger 0 sits at (119.5, 300): from now on both
    // measure from (600, 300).
    finger_down(1, {600, 300});
    const float before = swiper->yaw();
    input_system().touch(InputSystem::TouchEvent::Move, 0, {130, 300});
    input_system().touch(InputSystem::TouchEvent::Move, 1, {640, 300});
    tw.frames(1);
    const float expected = ((130 - 600) + (640 - 600)) * dt * 0.5f;
    EXPECT_NEAR(swiper->yaw() - before, expected, 1e-3f);
}

TEST_F(SwipeLook, StartsFromTheCamerasAnglesAndAViewTiltedUpStaysUp) {
    load_swiper({-10, 30, 0});
    EXPECT_NEAR(swiper->pitch(), -10, 1e-3f);
    EXPECT_NEAR(swiper->yaw(), 30, 1e-3f);
    const Vec2 start{500, 300};
    finger_down(0, start);
    hold(0, start, {0, -6}, 1);  // a small swipe: 6 px × 0.5 / 30 = 0.1 degrees down
    EXPECT_NEAR(swiper->pitch(), -10 + 0.1f, 1e-3f);
    EXPECT_TRUE(same_rotation(camara->rotation(), quat_from_euler(Vec3(swiper->pitch(), 30, 0))));
}

// ---- FPS_Camera ----

class PointerLook : public ControlsTest {
protected:
    void SetUp() override {
        load(scene({{{"name", "Cuerpo"},
                     {"components",
                      {{{"type", "PlayerInput"}},
                       {{"type", "FPS_Camera"},
                        {"fps_camera", "/Cuerpo/Camara"},
                        {"horaizontalSpeed", 2},
                        {"verticalSpeed", 3}}}},
                     {"children", {{{"name", "Camara"}, {"position", {0, 1.6, 0}}}}}}}));
        tw.frames(1);
        cuerpo = tw.find("/Cuerpo");
        camara = tw.find("/Cuerpo/Camara");
        look = cuerpo->get_component<FPS_Camera>();
    }
    SceneObject* cuerpo = nullptr;
    SceneObject* camara = nullptr;
    FPS_Camera* look = nullptr;
};

TEST_F(PointerLook, TurnsTheBodyAndPitchesTheCameraByThePointer) {
    mouse_move({100, 50});  // "Mouse X" 10, "Mouse Y" 5
    EXPECT_TRUE(same_rotation(cuerpo->local_rotation(), quat_from_euler(Vec3(0, 20, 0))));
    EXPECT_TRUE(same_rotation(camara->local_rotation(), quat_from_euler(Vec3(-15, 0, 0))));
}

TEST_F(PointerLook, KeepsTwiceTheRawMovementAxesAndTheMoveActionUntilTheNextFrame) {
    input_system().key("d", true);
    input_system().key("w", true);
    tw.frames(1);  // raw axes: no smoothing ramp
    EXPECT_EQ(look->input_vector(), Vec3(2, 0, 2));
    input_system().key("w", false);
    tw.frames(1);
    EXPECT_EQ(look->input_vector(), Vec3(2, 0, 0));
    input_system().key("d", false);
    tw.frames(1);
    EXPECT_EQ(look->input_vector(), Vec3(0));

    look->on_move({0.5f, -1});
    EXPECT_EQ(look->input_vector(), Vec3(0.5f, 0, -1));
    tw.frames(1);  // the frame's own step overwrites it
    EXPECT_EQ(look->input_vector(), Vec3(0));
}

}  // namespace
}  // namespace horda::test
