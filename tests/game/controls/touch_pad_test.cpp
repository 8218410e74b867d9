// The touch pad (unit direction of the finger's movement inside it, cleared when the finger
// rests or lifts) and the look camera it drives (pitch clamp, smoothing, pause freeze).
#include <gtest/gtest.h>

#include <cmath>

#include "game/controls/AFPC_Cam.h"
#include "game/controls/TouchPad.h"
#include "platform/core/SceneObject.h"
#include "tests/game/controls/ControlsScene.h"

namespace horda::test {
namespace {

using namespace controls;

// The pad is 400 × 400 around the screen point (960, 360): x 760..1160, y 160..560.
constexpr Vec2 kCentro{960, 360};

class Pad : public ControlsTest {
protected:
    void SetUp() override { load_pad(Json::object()); }
    void load_pad(Json cam_fields, Json cam_rotation = {0, 0, 0}) {
        cam_fields["type"] = "AFPC_Cam";
        cam_fields["cameraTouchPad"] = "/UI/Pad";
        load(scene(
            {canvas("UI", {rect("Pad", {320, 0}, {400, 400}, {image(), {{"type", "TouchPad"}}})}),
             {{"name", "Camara"}, {"rotation", cam_rotation}, {"components", Json::array({cam_fields})}}}));
        tw.frames(1);
        pad = tw.get<TouchPad>("/UI/Pad");
        cam = tw.get<AFPC_Cam>("/Camara");
        camara = tw.find("/Camara");
    }
    // Slides finger `id` by `step` pixels a frame for `frames` frames, from `from`.
    Vec2 slide(int id, Vec2 from, Vec2 step, int frames) {
        Vec2 p = from;
        for (int i = 0; i < frames; ++i) finger_move(id, p += step);
        return p;
    }
    float pitch() const {
        const float x = camara->euler_angles().x;
        return x > 180 ? x - 360 : x;
    }

    TouchPad* pad = nullptr;
    AFPC_Cam* cam = nullptr;
    SceneObject* camara = nullptr;
};

void expect_vec(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(Pad, AMovingFingerGivesTheUnitDirectionOfItsMovementWhateverItsSpeed) {
    const float d = std::sqrt(0.5f);
    struct Case {
        Vec2 step;
        Vec2 direction;
    };
    const Case cases[] = {
        {{3, 0}, {1, 0}},    {{80, 0}, {1, 0}},        {{5, 5}, {d, d}},    {{-12, 12}, {-d, d}},
        {{0, -40}, {0, -1}}, {{30, 40}, {0.6f, 0.8f}}, {{0.5f, 0}, {1, 0}},
    };
    finger_down(0, kCentro - Vec2(150, 150));
    EXPECT_EQ(pad->InputVector(), Vec2(0));  // Began: no change
    Vec2 at = kCentro - Vec2(150, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step.x << ", " << c.step.y);
        at = slide(0, at, c.step, 1);
        expect_vec(pad->InputVector(), c.direction);
        EXPECT_NEAR(glm::length(pad->InputVector()), 1, 1e-5f);
    }
    tw.frames(1);  // the finger rests (Stationary)
    EXPECT_EQ(pad->InputVector(), Vec2(0));
}

TEST_F(Pad, LiftingTheFingerClearsTheDirection) {
    finger_down(0, kCentro);
    slide(0, kCentro, {10, 0}, 3);
    ASSERT_EQ(pad->InputVector(), Vec2(1, 0));
    // Lifted straight out of a slide: the release reaches the pad before its frame step.
    finger_up(0, kCentro + Vec2(40, 0));
    EXPECT_EQ(pad->InputVector(), Vec2(0));
    const float yaw = cam->target_yaw();
    tw.frames(10);
    EXPECT_EQ(cam->target_yaw(), yaw);  // the camera stops turning
}

// Only the finger that pressed the pad drives it, and only while inside: one that slides
// out, still moving, ends the turn (the camera stops) until it comes back.
TEST_F(Pad, OnlyTheFingerThatPressedItCountsAndOnlyWhileInside) {
    finger_down(0, kCentro);
    finger_down(1, {100, 100});                // outside the pad
    finger_down(2, kCentro + Vec2(100, 100));  // a second finger on the pad: not its own
    input_system().touch(InputSystem::TouchEvent::Move, 1, {100, 150});
    input_system().touch(InputSystem::TouchEvent::Move, 2, kCentro + Vec2(100, 90));
    tw.frames(1);
    EXPECT_EQ(pad->InputVector(), Vec2(0));

    Vec2 at = slide(0, kCentro, {20, 0}, 3);
    EXPECT_EQ(pad->InputVector(), Vec2(1, 0));
    at = slide(0, at, {60, 0}, 3);  // out past the right edge (x 1160)
    ASSERT_GT(at.x, 1160);
    EXPECT_EQ(pad->InputVector(), Vec2(0));
    const float yaw = cam->target_yaw();
    slide(0, at, {20, 0}, 10);  // still moving, outside
    EXPECT_EQ(cam->target_yaw(), yaw);

    finger_move(0, {1100, 360});  // back inside
    slide(0, {1100, 360}, {0, 10}, 1);
    EXPECT_EQ(pad->InputVector(), Vec2(0, 1));

    // The second finger's lift leaves the first in charge.
    finger_up(2, kCentro + Vec2(100, 90));
    slide(0, {1100, 370}, {-10, 0}, 1);
    EXPECT_EQ(pad->InputVector(), Vec2(-1, 0));
}

TEST_F(Pad, AFingerMovingInsideAPadThatWasNotPressedDoesNothing) {
    finger_down(0, {600, 360});  // down outside, slides in
    slide(0, {600, 360}, {40, 0}, 8);
    EXPECT_EQ(pad->InputVector(), Vec2(0));
    EXPECT_EQ(cam->target_yaw(), 0);
}

TEST_F(Pad, SlidingUpTiltsTheTargetPitchUpThreeDegreesAFrameAndStopsAtStraightUp) {
    finger_down(0, {kCentro.x, 170});
    const Vec2 at = slide(0, {kCentro.x, 170}, {0, 1}, 10);
    EXPECT_NEAR(cam->target_pitch(), -30, 1e-4f);
    EXPECT_EQ(cam->target_yaw(), 0);

    // The view follows smoothly, never past the target.
    float previous = pitch();
    for (int i = 0; i < 30; ++i) {
        tw.frames(1);  // resting finger: the target stays
        EXPECT_LE(pitch(), previous + 1e-4f);
        EXPECT_GE(pitch(), -30 - 1e-3f);
        previous = pitch();
    }
    EXPECT_NEAR(pitch(), -30, 0.1f);

    slide(0, at, {0, 1}, 40);  // 120 degrees more asked for
    EXPECT_EQ(cam->target_pitch(), -90);
    slide(0, at + Vec2(0, 40), {1, 0}, 5);  // sideways: the yaw is never limited
    EXPECT_NEAR(cam->target_yaw(), 15, 1e-4f);
    slide(0, at + Vec2(5, 40), {0, -1}, 5);
    EXPECT_NEAR(cam->target_pitch(), -75, 1e-4f);  // down again from the limit, at once
}

struct LookOptions {
    const char* what;
    Json fields;
    float pitch, yaw;  // the target after sliding up for 40 frames and right for 10
};

TEST_F(Pad, OptionsInvertTheLookSetTheLimitsOrLiftThem) {
    const LookOptions cases[] = {
        {"defaults", Json::object(), -90, 30},
        {"inverted", {{"invertMouse", true}}, 90, -30},
        {"no limit", {{"clampXRotation", false}}, -120, 30},
        {"own limits", {{"minimumXRotation", -20}, {"maximumXRotation", 10}}, -20, 30},
        {"own limits, inverted",
         {{"minimumXRotation", -20}, {"maximumXRotation", 10}, {"invertMouse", true}},
         10,
         -30},
        {"own speeds", {{"xlookSenstivity", 0.5}, {"ylookSenstivity", 0.25}}, -10, 5},
    };
    for (const LookOptions& c : cases) {
        SCOPED_TRACE(c.what);
        load_pad(c.fields);
        finger_down(0, {800, 170});
        const Vec2 at = slide(0, {800, 170}, {0, 1}, 40);
        finger_up(0, slide(0, at, {1, 0}, 10));
        EXPECT_NEAR(cam->target_pitch(), c.pitch, 1e-3f);
        EXPECT_NEAR(cam->target_yaw(), c.yaw, 1e-3f);
    }
}

TEST_F(Pad, WithoutSmoothingTheRotationIsTheTargetEachFrame) {
    load_pad({{"smoothRotation", false}, {"useSlerpCam", false}});
    finger_down(0, kCentro);
    slide(0, slide(0, kCentro, {1, 0}, 4), {0, -1}, 4);
    EXPECT_NEAR(cam->target_pitch(), 12, 1e-4f);
    const Quat expected = quat_from_euler(Vec3(12, 12, 0));
    EXPECT_GT(std::abs(glm::dot(camara->rotation(), expected)), 1 - 1e-6f);
}

// A smoothing time of 0 (or less) in the level data means no easing: the camera sits on
// its angles, also on a frame that takes no time.
TEST_F(Pad, NoSmoothingTimeMeansNoEasing) {
    for (float t : {0.0f, -0.5f}) {
        load_pad({{"smoothTime", t}});
        finger_down(0, kCentro);
        slide(0, kCentro, {0, -1}, 4);
        const Quat expected = quat_from_euler(Vec3(12, 0, 0));
        EXPECT_GT(std::abs(glm::dot(camara->rotation(), expected)), 1 - 1e-6f) << t;
        tw.set_dt(0);
        tw.frames(1);
        tw.set_dt(1.0f / 30);
        const Quat r = camara->rotation();
        EXPECT_FALSE(std::isnan(r.w) || std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.z)) << t;
        EXPECT_GT(std::abs(glm::dot(r, expected)), 1 - 1e-6f) << t;
        finger_up(0, kCentro);
    }
}

TEST_F(Pad, TurnsFromTheLevelRotationTowardPitchAndYawZero) {
    load_pad(Json::object(), {0, 50, 0});
    // Eased from the level's yaw of 50, not snapped.
    EXPECT_GT(camara->euler_angles().y, 20);
    EXPECT_LT(camara->euler_angles().y, 50);
    tw.frames(60);
    EXPECT_LT(quat_angle(camara->rotation(), quat_identity()), 0.5f);
}

TEST_F(Pad, FrozenWhileTheGameIsPaused) {
    finger_down(0, kCentro);
    slide(0, kCentro, {5, 0}, 5);
    const float yaw = cam->target_yaw();
    const Quat rotation = camara->rotation();

    tw->time().set_scale(0);
    slide(0, kCentro + Vec2(25, 0), {5, 0}, 10);
    EXPECT_EQ(cam->target_yaw(), yaw);  // the pad's direction is not accumulated
    EXPECT_EQ(camara->rotation(), rotation);

    tw->time().set_scale(1);
    slide(0, kCentro + Vec2(75, 0), {5, 0}, 2);
    EXPECT_NEAR(cam->target_yaw(), yaw + 6, 1e-4f);
    EXPECT_NE(camara->rotation(), rotation);
}

}  // namespace
}  // namespace horda::test
