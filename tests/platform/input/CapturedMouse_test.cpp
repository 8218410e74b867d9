// The mouse while the app shell holds it in relative mode: the scene asks for it, and the
// pointer the UI sees stays at the centre of the screen whatever positions SDL reports.
// Real SDL events through the event pump (dummy video driver, no window: pixels = points).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

TEST(CapturedMouse, TheScenesSettingAsksForItAndASceneWithoutItDoesNot) {
    const struct {
        const char* settings;
        bool asks;
    } cases[] = {
        {R"({"capture_mouse": true})", true},
        {R"({"capture_mouse": false})", false},
        {R"({"render": {"ambient": [0.1, 0.1, 0.1]}})", false},
        {R"({"capture_mouse": true, "emulate_touch_with_mouse": false})", true},
    };
    TestWorld tw;
    for (const auto& c : cases) {
        tw.load_text(R"({"settings": {"capture_mouse": true}, "objects": []})");
        tw.load_text(std::string(R"({"settings": )") + c.settings + R"(, "objects": []})");
        EXPECT_EQ(tw->system<InputSystem>()->scene_captures_mouse(), c.asks) << c.settings;
    }
    tw.load_text(R"({"settings": {"capture_mouse": true}, "objects": []})");
    tw.load_text(R"({"objects": []})");  // the menu has no settings at all
    EXPECT_FALSE(tw->system<InputSystem>()->scene_captures_mouse());
    tw.load("Nivel1");
    EXPECT_TRUE(tw->system<InputSystem>()->scene_captures_mouse());
}

void push_motion(int x, int y, int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    SDL_PushEvent(&e);
}

void push_left_button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

class CapturedMouseSdl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // A pause button in the bottom-left corner, a look panel over the rest.
        tw.load_text(R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Canvas", "reference_resolution": [1280, 720]}], "children": [
            {"name": "Look", "components": [
              {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1]}, {"type": "Image"}]},
            {"name": "Pause", "components": [
              {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
               "anchored_position": [0, 0], "size_delta": [200, 200]},
              {"type": "Image"}, {"type": "Button"}]}]}]})");
        tw.frames(1);
    }
    void TearDown() override { SDL_Quit(); }
    InputSystem& input() { return *tw->system<InputSystem>(); }
    // Presses the left button at SDL's (x, y) after a motion there; the object the UI hit.
    std::string press_at(int x, int y, int xrel, int yrel) {
        push_motion(x, y, xrel, yrel);
        push_left_button(SDL_MOUSEBUTTONDOWN, x, y);
        tw.frames(1);
        const auto hit = tw->system<UiSystem>()->press_hit(mouse_pointer_id(0));
        std::string name = hit.object ? hit.object->name() : "nothing";
        push_left_button(SDL_MOUSEBUTTONUP, x, y);
        tw.frames(1);
        return name;
    }

    TestWorld tw;
    ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
};

TEST_F(CapturedMouseSdl, WhileCapturedClicksLandAtTheCentreAndMotionOnlyTurns) {
    // Free: the click lands where SDL says, on the pause button 100 px from the corner.
    EXPECT_EQ(press_at(100, 620, 0, 0), "Pause");

    input().set_mouse_captured(true);
    tw.frames(1);
    EXPECT_EQ(input().input().mouse_position(), Vec2(640, 360));
    // Captured, SDL's position has drifted onto the button: the UI still sees the centre.
    push_motion(100, 620, 30, -20);
    tw.frames(1);
    EXPECT_EQ(input().input().mouse_position(), Vec2(640, 360));
    EXPECT_NEAR(input().input().axis("Mouse X"), 30 * Input::kMouseSensitivity, 1e-5f);
    EXPECT_NEAR(input().input().axis("Mouse Y"), 20 * Input::kMouseSensitivity, 1e-5f);  // y up
    EXPECT_EQ(press_at(100, 620, 0, 0), "Look");
    for (const PointerInput& p : input().pointer_events()) EXPECT_EQ(p.position, Vec2(640, 360));

    // Let go: positions are SDL's again.
    input().set_mouse_captured(false);
    EXPECT_EQ(press_at(100, 620, 0, 0), "Pause");
}

}  // namespace
}  // namespace horda::test
