#pragma once
// Small scenes for the control tests, written as JSON next to each test, and the finger,
// mouse and key input a test plays through the platform's input system (the same path
// the SDL event pump takes: touch list, named axes and UI pointer dispatch).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test::controls {

using Json = nlohmann::json;

inline std::string scene(Json objects) { return Json{{"objects", objects}}.dump(); }

// A UI rectangle with `components` after its RectTransform.
inline Json rect(const std::string& name, Json anchored, Json size, Json components = Json::array(),
                 Json children = Json::array()) {
    components.insert(components.begin(),
                      Json{{"type", "RectTransform"}, {"anchored_position", anchored}, {"size_delta", size}});
    return {{"name", name}, {"components", components}, {"children", children}};
}

// A 1280 x 720 canvas (scale 1 on the test world's 1280 x 720 screen, so canvas units are
// screen pixels and the canvas centre is the screen point (640, 360)).
inline Json canvas(const std::string& name, Json children) {
    return {{"name", name}, {"components", Json::array({{{"type", "Canvas"}}})}, {"children", children}};
}

inline Json image() { return {{"type", "Image"}}; }

class ControlsTest : public ::testing::Test {
protected:
    void load(const std::string& json) {
        tw.load_text(json);
        ASSERT_EQ(tw.errors(), "");
    }
    InputSystem& input_system() { return *tw->system<InputSystem>(); }
    Input& input() { return input_system().input(); }
    VirtualAxes& axes() { return input_system().virtual_axes(); }

    // Each call is one frame's worth of input followed by that frame.
    void finger_down(int id, Vec2 p) {
        input_system().touch(InputSystem::TouchEvent::Down, id, p);
        tw.frames(1);
    }
    void finger_move(int id, Vec2 p) {
        input_system().touch(InputSystem::TouchEvent::Move, id, p);
        tw.frames(1);
    }
    void finger_up(int id, Vec2 p) {
        input_system().touch(InputSystem::TouchEvent::Up, id, p);
        tw.frames(1);
    }
    // The mouse pointer moves by `delta` pixels during the next frame.
    void mouse_move(Vec2 delta) {
        input_system().mouse_move(delta);
        tw.frames(1);
    }

    TestWorld tw;
};

}  // namespace horda::test::controls
