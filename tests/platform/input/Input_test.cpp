#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace horda {
namespace {

// Keys held during one frame of 0.1 s and the raw and smoothed axes they give.
struct RawCase {
    std::vector<std::string> keys;
    float horizontal_raw, vertical_raw;
};

TEST(Input, RawAxesFromKeys) {
    const std::vector<RawCase> cases = {
        {{}, 0, 0},         {{"d"}, 1, 0},      {{"a"}, -1, 0},        {{"right"}, 1, 0},
        {{"left"}, -1, 0},  {{"w"}, 0, 1},      {{"up"}, 0, 1},        {{"s"}, 0, -1},
        {{"down"}, 0, -1},  {{"a", "d"}, 0, 0},                         // opposite keys cancel
        {{"w", "s"}, 0, 0}, {{"d", "w"}, 1, 1}, {{"D", "Left"}, 0, 0},  // names ignore case
        {{"q"}, 0, 0},  // Q is not on the axes (only on the "Move" action)
    };
    for (const RawCase& c : cases) {
        Input input;
        for (const auto& k : c.keys) input.press_key(k);
        input.update(0.1f);
        std::string label;
        for (const auto& k : c.keys) label += k + " ";
        EXPECT_EQ(input.axis_raw("Horizontal"), c.horizontal_raw) << label;
        EXPECT_EQ(input.axis_raw("Vertical"), c.vertical_raw) << label;
        // smoothed: one frame at sensitivity 3
        EXPECT_NEAR(input.axis("Horizontal"), 0.3f * c.horizontal_raw, 1e-5f) << label;
        EXPECT_NEAR(input.axis("Vertical"), 0.3f * c.vertical_raw, 1e-5f) << label;
    }
}

TEST(Input, SmoothedAxisRisesFallsAndSnaps) {
    Input input;
    input.press_key("d");
    for (int i = 0; i < 4; ++i) input.update(0.1f);
    EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1);
    input.release_key("d");
    input.update(0.1f);
    EXPECT_NEAR(input.axis("Horizontal"), 0.7f, 1e-5f);
    EXPECT_EQ(input.axis_raw("Horizontal"), 0);
    input.press_key("a");  // reversal while still positive: snaps through 0
    input.update(0.1f);
    EXPECT_NEAR(input.axis("Horizontal"), -0.3f, 1e-5f);
}

TEST(Input, PressedAndReleasedLastExactlyOneFrame) {
    Input input;
    input.press_key("space");
    input.press_key("space");  // auto-repeat
    input.update(0.016f);
    EXPECT_TRUE(input.key_pressed("space"));
    EXPECT_TRUE(input.key_held("space"));
    input.update(0.016f);
    EXPECT_FALSE(input.key_pressed("space"));
    EXPECT_TRUE(input.key_held("space"));
    input.release_key("space");
    input.update(0.016f);
    EXPECT_TRUE(input.key_released("space"));
    EXPECT_FALSE(input.key_held("space"));
    input.update(0.016f);
    EXPECT_FALSE(input.key_released("space"));

    // Down and up between two frames: both edges are seen, the key is not held.
    input.press_key("e");
    input.release_key("e");
    input.update(0.016f);
    EXPECT_TRUE(input.key_pressed("e"));
    EXPECT_TRUE(input.key_released("e"));
    EXPECT_FALSE(input.key_held("e"));
}

TEST(Input, MouseButtonsAndPointerInputs) {
    Input input;
    input.mouse_motion({100, 50}, {0, 0});
    input.press_mouse_button(1);
    input.update(0.016f);
    EXPECT_TRUE(input.mouse_button_pressed(1));
    EXPECT_TRUE(input.mouse_button_held(1));
    EXPECT_FALSE(input.mouse_button_held(0));
    ASSERT_EQ(input.pointer_events().size(), 1u);
    EXPECT_EQ(input.pointer_events()[0].kind, PointerInput::Kind::Down);
    EXPECT_EQ(input.pointer_events()[0].id, -2);  // right button
    EXPECT_EQ(input.pointer_events()[0].position, Vec2(100, 50));

    input.move_mouse({5, -5});
    input.release_mouse_button(1);
    input.update(0.016f);
    EXPECT_TRUE(input.mouse_button_released(1));
    ASSERT_EQ(input.pointer_events().size(), 2u);
    EXPECT_EQ(input.pointer_events()[0].kind, PointerInput::Kind::Move);
    EXPECT_EQ(input.pointer_events()[1].kind, PointerInput::Kind::Up);
    EXPECT_EQ(input.pointer_events()[1].position, Vec2(105, 45));
    EXPECT_FALSE(input.mouse_button_held(7));  // out of range reads as not held
}

TEST(Input, MouseAxesArePixelsSincePreviousFrameTimesTenth) {
    Input input;
    input.mouse_motion({200, 200}, {0, 0});
    input.update(0.02f);
    input.move_mouse({30, -10});
    input.move_mouse({10, 4});
    input.update(0.02f);
    EXPECT_EQ(input.mouse_delta(), Vec2(40, -6));
    EXPECT_EQ(input.mouse_position(), Vec2(240, 194));
    EXPECT_NEAR(input.axis("Mouse X"), 4.0f, 1e-5f);
    EXPECT_NEAR(input.axis("Mouse Y"), -0.6f, 1e-5f);
    EXPECT_NEAR(input.axis_raw("Mouse X"), 4.0f, 1e-5f);
    input.update(0.02f);  // no movement: back to 0 at once (mouse axes are not smoothed)
    EXPECT_EQ(input.axis("Mouse X"), 0);
    EXPECT_EQ(input.axis("Unknown axis"), 0);
}

TEST(Input, GamepadStickDrivesAxesWithDeadZone) {
    Input input;
    input.set_gamepad_stick(Input::Stick::Left, {0.1f, 1.0f});
    input.update(0.1f);
    EXPECT_EQ(input.axis("Horizontal"), 0);  // inside the dead zone
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(input.axis_raw("Vertical"), 1);
    input.press_key("s");  // smoothed, the key is pushed less far (0.3) than the stick
    input.update(0.1f);
    EXPECT_FLOAT_EQ(input.axis("Vertical"), 1);
    EXPECT_FLOAT_EQ(input.axis_raw("Vertical"), -1);  // raw, the key is fully pushed at once
}

// The player's look speeds scale the mouse's and the right stick's share of the look axes
// each on its own, per axis; a negative y inverts the pitch.
TEST(Input, LookScaleMultipliesTheMouseAndTheRightStickSeparately) {
    Input input;
    input.set_look_scale({2, 1}, {1, -0.5f});
    input.move_mouse({10, 10});
    input.update(0.1f);
    EXPECT_NEAR(input.axis("Mouse X"), 2.0f, 1e-5f);
    EXPECT_NEAR(input.axis("Mouse Y"), 1.0f, 1e-5f);
    input.set_gamepad_stick(Input::Stick::Right, {1, 1});
    input.update(0.1f);
    EXPECT_NEAR(input.axis("Mouse X"), Input::kRightStickLookRate * 0.1f, 1e-4f);
    EXPECT_NEAR(input.axis("Mouse Y"), -0.5f * Input::kRightStickLookRate * 0.1f, 1e-4f);
}

TEST(Input, MouseEmulatesOneTouch) {
    Input input;
    input.set_emulate_touch_with_mouse(true);
    input.mouse_motion({300, 200}, {0, 0});
    input.press_mouse_button(0);
    input.update(0.016f);
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.touch(0).position, Vec2(300, 200));
    ASSERT_EQ(input.pointer_events().size(), 1u);
    EXPECT_EQ(input.pointer_events()[0].id, input.touch(0).id);  // the UI sees a finger
    input.move_mouse({10, 0});
    input.update(0.016f);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).delta, Vec2(10, 0));
    EXPECT_EQ(input.axis("Mouse X"), 0);  // the finger's movement, not a look
    EXPECT_EQ(input.mouse_delta(), Vec2(10, 0));
    input.release_mouse_button(0);
    input.update(0.016f);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    input.update(0.016f);
    EXPECT_EQ(input.touch_count(), 0);

    input.move_mouse({10, 0});  // button up: an ordinary look again
    input.update(0.016f);
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 1);

    input.set_emulate_touch_with_mouse(false);
    input.press_mouse_button(0);
    input.update(0.016f);
    EXPECT_EQ(input.touch_count(), 0);
    EXPECT_EQ(input.pointer_events()[0].id, -1);
    input.move_mouse({10, 0});
    input.update(0.016f);
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), 1);
}

TEST(Input, ReleaseAllLeavesNothingStuck) {
    Input input;
    input.press_key("w");
    input.press_mouse_button(0);
    input.touch_down(0, {10, 10});
    input.update(0.1f);
    input.release_all();
    input.update(0.1f);
    EXPECT_FALSE(input.key_held("w"));
    EXPECT_TRUE(input.key_released("w"));
    EXPECT_FALSE(input.mouse_button_held(0));
    ASSERT_EQ(input.touch_count(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Canceled);
    int ups = 0;
    for (const auto& e : input.pointer_events()) ups += e.kind == PointerInput::Kind::Up;
    EXPECT_EQ(ups, 2);  // the mouse button and the finger
    EXPECT_EQ(input.axis_raw("Vertical"), 0);
}

TEST(Input, TouchIndexOutOfRangeThrows) {
    Input input;
    input.update(0.1f);
    EXPECT_THROW(input.touch(0), std::out_of_range);
}

}  // namespace
}  // namespace horda
