// The touch look field (per-frame pointer movement for touch and mouse pointers, the
// `encender` switch) and the component that feeds it and the on-screen stick into the
// character controller's virtual axes.
#include <gtest/gtest.h>

#include <optional>

#include "game/controls/FPSControllerCustom.h"
#include "game/controls/FixedTouchField.h"
#include "platform/character/FirstPersonController.h"
#include "platform/core/SceneObject.h"
#include "tests/game/controls/ControlsScene.h"

namespace horda::test {
namespace {

using namespace controls;

// The look panel covers the right half of the screen (x 640..1280); the stick's base is
// 200 × 200 around the screen point (240, 160) with a travel of 100. "Control" comes
// last, so in this scene it copies the field's movement of the same frame.
Json field_objects() {
    return Json::array(
        {canvas("UI", {rect("Mirar", {320, 0}, {640, 720}, {image(), {{"type", "FixedTouchField"}}}),
                       rect("Palanca", {-400, -200}, {200, 200},
                            {image(), {{"type", "OnScreenStick"}, {"radius", 100}}})}),
         {{"name", "Control"},
          {"components",
           {{{"type", "FPSControllerCustom"},
             {"MoveJoystick", "/UI/Palanca"},
             {"TouchField", "/UI/Mirar"}}}}}});
}

constexpr Vec2 kPalanca{240, 160};

class TouchField : public ControlsTest {
protected:
    void SetUp() override { load_field(field_objects()); }
    void load_field(Json objects) {
        load(scene(objects));
        tw.frames(1);
        field = tw.get<FixedTouchField>("/UI/Mirar");
    }
    float axis(const std::string& name) {
        const std::optional<float> v = tw->system<InputSystem>()->virtual_axes().value_if_set(name);
        EXPECT_TRUE(v.has_value()) << name << " never set";
        return v.value_or(-12345);
    }
    Vec2 look() { return {axis("Mouse X"), axis("Mouse Y")}; }
    // The mouse pointer jumps to `p` (no button change).
    void place_mouse(Vec2 p) { input().mouse_motion(p, p - input().mouse_position()); }

    FixedTouchField* field = nullptr;
};

TEST_F(TouchField, WithNoPressTheLookAxesAreZeroWhateverTheStickDoes) {
    finger_down(1, kPalanca + Vec2(90, 0));  // the stick pushed right
    for (int i = 0; i < 3; ++i) {
        finger_move(1, kPalanca + Vec2(0, 50 + 10.0f * i));
        EXPECT_EQ(look(), Vec2(0));
        EXPECT_FALSE(field->Pressed);
    }
    EXPECT_NEAR(axis("Horizontal"), 0, 1e-5f);
    EXPECT_NEAR(axis("Vertical"), 0.7f, 1e-5f);
    EXPECT_EQ(look(), Vec2(0));
    finger_up(1, kPalanca);
    EXPECT_EQ(axis("Vertical"), 0);
}

TEST_F(TouchField, AFingerYieldsItsPixelMovementSinceThePreviousFrame) {
    finger_down(0, {900, 300});
    EXPECT_TRUE(field->Pressed);
    EXPECT_EQ(field->TouchDist, Vec2(0));  // the press is the first reference
    finger_move(0, {910, 296});
    EXPECT_EQ(field->TouchDist, Vec2(10, -4));
    EXPECT_EQ(look(), Vec2(10, -4));
    EXPECT_TRUE(tw.logged("este es el touch"));
    tw.frames(1);  // the finger stays still
    EXPECT_EQ(look(), Vec2(0));
    // Raw pixels per frame: a fast slide gives a large value, not scaled by frame time.
    finger_move(0, {1100, 296});
    EXPECT_EQ(look(), Vec2(190, 0));
    // The finger may leave the panel: it keeps measuring until it lifts.
    finger_move(0, {300, 296});
    EXPECT_EQ(look(), Vec2(-800, 0));
    finger_up(0, {300, 296});
    EXPECT_FALSE(field->Pressed);
    EXPECT_EQ(look(), Vec2(0));
}

TEST_F(TouchField, EncenderOffFreezesTheLastMovementUntilReleaseAndOnResumesFromTheLastSample) {
    finger_down(0, {900, 300});
    finger_move(0, {905, 300});
    ASSERT_EQ(field->TouchDist, Vec2(5, 0));

    field->PresionOFF();
    EXPECT_FALSE(field->encender);
    finger_move(0, {950, 320});
    EXPECT_EQ(field->TouchDist, Vec2(5, 0));
    tw.frames(2);
    EXPECT_EQ(look(), Vec2(5, 0));  // the camera keeps turning by it

    field->PresionON();
    finger_move(0, {960, 330});
    EXPECT_EQ(field->TouchDist, Vec2(55, 30));  // from (905, 300), the last sampled place

    // Off, then released: the release still zeroes it.
    field->PresionOFF();
    finger_move(0, {970, 330});
    finger_up(0, {970, 330});
    EXPECT_EQ(field->TouchDist, Vec2(0));
    // A press while off measures nothing new.
    finger_down(0, {800, 100});
    finger_move(0, {820, 100});
    EXPECT_EQ(field->TouchDist, Vec2(0));
}

TEST_F(TouchField, AMousePressIsMeasuredAgainstTheMousePosition) {
    place_mouse({1000, 400});
    tw.frames(1);
    input_system().mouse_button(0, true);
    tw.frames(1);
    ASSERT_TRUE(field->Pressed);
    EXPECT_LT(field->pointer_id(), 0);
    input_system().mouse_move({6, -2});
    tw.frames(1);
    EXPECT_EQ(look(), Vec2(6, -2));
    EXPECT_TRUE(tw.logged("este es el mause"));
    EXPECT_FALSE(tw.logged("este es el touch"));
    tw.frames(1);
    EXPECT_EQ(look(), Vec2(0));
    input_system().mouse_button(0, false);
    tw.frames(1);
    EXPECT_FALSE(field->Pressed);
    EXPECT_EQ(look(), Vec2(0));
}

// The look finger is followed by its id wherever it stands in the touch list: lifting the
// walk thumb (which went down first) or tapping elsewhere leaves the look alone, and only
// the finger that pressed the panel ends the drag.
TEST_F(TouchField, TheLookFingerIsFollowedByItsIdWhateverLiftsAroundIt) {
    place_mouse({50, 50});
    finger_down(0, kPalanca);    // the walk thumb first
    finger_down(1, {900, 300});  // the look thumb is entry 1 of 2
    ASSERT_EQ(field->pointer_id(), 1);
    finger_move(1, {903, 300});
    EXPECT_EQ(look(), Vec2(3, 0));

    finger_up(0, kPalanca);  // finger 0 shows Ended this frame...
    EXPECT_EQ(look(), Vec2(0));
    tw.frames(1);  // ...and is gone now: the look finger is entry 0
    ASSERT_EQ(input().touch_count(), 1);
    EXPECT_EQ(look(), Vec2(0));  // not the mouse, not (0, 0): the finger did not move
    finger_move(1, {910, 305});
    EXPECT_EQ(look(), Vec2(7, 5));
    EXPECT_FALSE(tw.logged("este es el mause"));

    // A second finger on the panel does not take the look, and its lift does not end it.
    finger_down(2, {1000, 500});
    finger_move(2, {1100, 500});
    EXPECT_EQ(look(), Vec2(0));
    finger_move(1, {912, 305});
    EXPECT_EQ(look(), Vec2(2, 0));
    finger_up(2, {1100, 500});
    EXPECT_TRUE(field->Pressed);
    finger_move(1, {915, 305});
    EXPECT_EQ(look(), Vec2(3, 0));

    // The look thumb lifts (to tap a button) and comes back elsewhere: measured from there.
    finger_up(1, {915, 305});
    EXPECT_FALSE(field->Pressed);
    finger_down(0, {700, 200});  // the lowest free id: 0
    EXPECT_EQ(look(), Vec2(0));
    finger_move(0, {704, 199});
    EXPECT_EQ(look(), Vec2(4, -1));
}

// The field and the stick drive the platform's character controller through the axes.
TEST_F(TouchField, TheCharacterControllerWalksAndLooksByTheFedAxes) {
    Json objects = field_objects();
    objects.push_back({{"name", "Suelo"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {60, 1, 60}}}}}});
    objects.push_back({{"name", "Player"},
                       {"tag", "Player"},
                       {"position", {0, 0.95, 0}},
                       {"components", {{{"type", "FirstPersonController"}}}},
                       {"children", {{{"name", "FirstPersonCharacter"}, {"position", {0, 0.8, 0}}}}}});
    load_field(objects);
    auto* player = tw.get<FirstPersonController>("/Player");
    ASSERT_NE(player, nullptr);
    tw.frames(10);  // settles on the floor

    // A finger sliding right over the look panel turns the player right.
    const float yaw = player->yaw();
    finger_down(0, {900, 300});
    for (int i = 1; i <= 10; ++i) finger_move(0, {900 + 20.0f * i, 300});
    finger_up(0, {1100, 300});
    EXPECT_GT(player->yaw(), yaw + 1);

    // The stick pushed up walks it forward, the way it faces.
    const Vec3 start = tw.find("/Player")->position();
    finger_down(1, kPalanca);
    finger_move(1, kPalanca + Vec2(0, 150));  // full up
    ASSERT_EQ(axis("Vertical"), 1);
    tw.frames(30);
    finger_up(1, kPalanca + Vec2(0, 150));
    const Vec3 walked = tw.find("/Player")->position() - start;
    const Vec3 facing = tw.find("/Player")->forward();
    EXPECT_GT(glm::dot(walked, facing), 2.0f);
    EXPECT_NEAR(glm::dot(walked, tw.find("/Player")->right()), 0, 0.05f);
}

}  // namespace
}  // namespace horda::test
