// The input console commands drive the same state as real events.
#include <gtest/gtest.h>

#include "platform/automation/Console.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Commands go in as text through run(), and the tests read the result from the world's own Input
// after stepping a frame, so parsing, event handling and per-frame state are checked together.
class InputConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { tw.load_text(R"({"objects": [{"name": "A"}]})"); }
    std::string run(const std::string& line) { return console.execute(line).text; }
    const Input& input() { return tw->system<InputSystem>()->input(); }
    TestWorld tw;
    // Declared after tw because its initialiser uses tw.world() and its frame callback steps tw;
    // members are built in this order and destroyed in reverse, so the world outlives the console.
    Console console{tw.world(), [this](float dt) { tw->frame(dt); }};
};

TEST_F(InputConsoleTest, RefusesMalformedCommands) {
    // The whole printed text must match. A command of the wrong shape gets the usage line, while
    // one of the right shape with a bad value gets an error naming that value: "mouse wheel"
    // against "mouse wheel up". The nan row matters because comparisons with nan are false, so a
    // plain "below -1 or above 1" test would let it through.
    const std::pair<const char*, const char*> cases[] = {
        {"key w", "error: usage: key NAME down|up"},
        {"key w sideways", "error: usage: key NAME down|up"},
        {"mouse move 10 x", "error: mouse move: DX and DY must be numbers"},
        {"mouse button 9 down", "error: mouse button: N must be 0 to 4"},
        {"mouse button 0 pressed", "error: usage: mouse button N down|up"},
        {"mouse wiggle", "error: usage: mouse move DX DY | mouse button N down|up | mouse wheel DY"},
        {"mouse wheel", "error: usage: mouse move DX DY | mouse button N down|up | mouse wheel DY"},
        {"mouse wheel up", "error: mouse wheel: DY must be a number"},
        {"touch down 0 1", "error: usage: touch down|move|up ID X Y"},
        {"touch down -1 1 1", "error: touch: ID must be an integer >= 0"},
        {"touch move 3 1 1", "error: touch: finger 3 is not down"},
        {"touch down 0 a 1", "error: touch: X and Y must be numbers"},
        {"pad a", "error: usage: pad BUTTON down|up | pad axis NAME VALUE"},
        {"pad jump down", "error: pad: no gamepad button 'jump'"},
        {"pad \"gamepad z\" down", "error: pad: no gamepad button 'gamepad z'"},
        {"pad axis leftz 1",
         "error: pad axis: NAME is leftx, lefty, rightx, righty, lefttrigger or righttrigger"},
        {"pad axis leftx 1.5", "error: pad axis: a stick's VALUE is -1 to 1 (y up)"},
        {"pad axis lefty nan", "error: pad axis: a stick's VALUE is -1 to 1 (y up)"},
        {"pad axis righttrigger -0.5", "error: pad axis: a trigger's VALUE is 0 to 1"},
        {"pad axis leftx", "error: usage: pad BUTTON down|up | pad axis NAME VALUE"},
    };
    for (const auto& [line, printed] : cases) EXPECT_EQ(run(line), printed) << line;
}

TEST_F(InputConsoleTest, ScriptedKeysMouseAndTouches) {
    // Pressed as "W" and released below as "w": both must reach the same key. The quotes in the
    // next command keep a name with a space as one argument.
    EXPECT_EQ(run("key W down"), "ok");
    EXPECT_EQ(run("key \"left shift\" down"), "ok");
    EXPECT_EQ(run("mouse move 20 -10"), "ok");
    EXPECT_EQ(run("mouse button 1 down"), "ok");
    EXPECT_EQ(run("touch down 0 100 200"), "ok");
    tw.frames(1);
    EXPECT_EQ(input().axis_raw("Vertical"), 1);
    EXPECT_TRUE(input().key_held("left shift"));
    // Motion is scaled by a tenth: 20 gives 2.0 and -10 gives -1.0. The sign of DY is kept, so
    // positive is up here, whereas SDL's yrel grows downwards.
    EXPECT_NEAR(input().axis("Mouse X"), 2.0f, 1e-5f);
    EXPECT_NEAR(input().axis("Mouse Y"), -1.0f, 1e-5f);
    EXPECT_TRUE(input().mouse_button_pressed(1));
    ASSERT_EQ(input().touch_count(), 1);
    EXPECT_EQ(input().touch(0).position, Vec2(100, 200));
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);

    EXPECT_EQ(run("touch move 0 110 190"), "ok");
    EXPECT_EQ(run("key w up"), "ok");
    tw.frames(1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Moved);
    // The delta is the new position minus the one of the frame before: 110 - 100 and 190 - 200.
    EXPECT_EQ(input().touch(0).delta, Vec2(10, -10));
    EXPECT_TRUE(input().key_released("w"));
    EXPECT_EQ(run("touch up 0 110 190"), "ok");
    tw.frames(1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
}

// Wheel steps add up between two frames, as a real wheel's do, and last one frame.
// The gamepad as the bindings name it: its buttons, its sticks (y up, with the dead zone) and
// its triggers, buttons past half way until they come back below a third.
TEST_F(InputConsoleTest, ScriptedGamepad) {
    // A button may be given by its short name or by its full "gamepad ..." name; both end up as
    // the full key name that Input is asked for.
    EXPECT_EQ(run("pad a down"), "ok");
    EXPECT_EQ(run("pad \"gamepad dpup\" down"), "ok");
    EXPECT_EQ(run("pad axis lefty 1"), "ok");
    EXPECT_EQ(run("pad axis rightx -0.5"), "ok");
    tw.frames(1);
    EXPECT_TRUE(input().key_pressed("gamepad a"));
    EXPECT_TRUE(input().key_held("gamepad dpup"));
    EXPECT_EQ(input().gamepad_stick(Input::Stick::Left), Vec2(0, 1));
    EXPECT_EQ(input().axis_raw("Vertical"), 1);
    // Only the sign is checked, which leaves open how much of -0.5 remains after the dead zone.
    EXPECT_LT(input().gamepad_stick(Input::Stick::Right).x, 0);
    EXPECT_EQ(input().device(), InputDevice::Gamepad);
    EXPECT_EQ(run("pad a up"), "ok");
    EXPECT_EQ(run("pad axis lefty 0"), "ok");
    tw.frames(1);
    EXPECT_TRUE(input().key_released("gamepad a"));
    EXPECT_EQ(input().axis_raw("Vertical"), 0);
    // The order of the rows matters, since each starts from the state the last one left. 0.4
    // appears twice: coming from rest it is not yet a press, but after 0.6 it keeps the button
    // held. 0.3 then lets go, 1 presses again and 0 releases.
    const std::pair<float, bool> trigger[] = {{0.4f, false}, {0.6f, true}, {0.4f, true},
                                              {0.3f, false}, {1, true},    {0, false}};
    for (const auto& [v, held] : trigger) {
        EXPECT_EQ(run("pad axis righttrigger " + std::to_string(v)), "ok");
        tw.frames(1);
        EXPECT_EQ(input().key_held("gamepad righttrigger"), held) << v;
    }
}

TEST_F(InputConsoleTest, WheelStepsReachTheScrollAndItsAxisForOneFrame) {
    EXPECT_EQ(run("mouse wheel 2"), "ok");
    EXPECT_EQ(run("mouse wheel -0.5"), "ok");
    tw.frames(1);
    // Both commands came before the frame, so 2 and -0.5 arrive as one step of 1.5; the x part
    // stays 0.
    EXPECT_EQ(input().mouse_scroll_delta(), Vec2(0, 1.5f));
    EXPECT_NEAR(input().axis("Mouse ScrollWheel"), 1.5f * Input::kMouseSensitivity, 1e-6f);
    EXPECT_EQ(run("mouse wheel -1"), "ok");
    tw.frames(1);
    // The new step replaces the last frame's 1.5; had that carried over, this would read 0.5.
    EXPECT_EQ(input().mouse_scroll_delta(), Vec2(0, -1));
    // A frame with no wheel command must bring both the delta and the axis back to zero, or
    // scrolling would go on by itself.
    tw.frames(1);
    EXPECT_EQ(input().mouse_scroll_delta(), Vec2(0));
    EXPECT_EQ(input().axis("Mouse ScrollWheel"), 0);
}

}  // namespace
}  // namespace horda::test
