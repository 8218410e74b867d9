// When the desktop shell holds the mouse in relative mode.
#include "platform/app/MouseCapture.h"

#include <gtest/gtest.h>

namespace horda {
namespace {

// The first row captures; changing only the time scale to 0, the focus, the app pause or the
// scene's request is enough to release the mouse, so each condition is shown to block capture by
// itself.
TEST(MouseCapture, OnlyAPlayingSceneThatAsksInAFocusedWindowHoldsTheMouse) {
    const struct {
        const char* name;
        bool scene_asks, focused, app_paused;
        // Capture depends on time moving, not on full speed: 0.25 still captures while 0 releases.
        float time_scale;
        bool captured;
    } cases[] = {
        {"level playing", true, true, false, 1, true},
        {"slow motion still plays", true, true, false, 0.25f, true},
        {"pause or result panel (frozen)", true, true, false, 0, false},
        {"focus lost", true, false, false, 1, false},
        {"minimised, background or quitting", true, true, true, 1, false},
        {"menu (no setting)", false, true, false, 1, false},
        {"menu, frozen and away", false, false, true, 0, false},
        {"focus back but still frozen", true, true, false, 0, false},
    };
    for (const auto& c : cases) {
        MouseCaptureConditions m;
        m.scene_asks = c.scene_asks;
        m.window_focused = c.focused;
        m.app_paused = c.app_paused;
        m.time_scale = c.time_scale;
        // All rows share this line, so the streamed name tells which one failed, and EXPECT lets
        // the remaining rows run.
        EXPECT_EQ(should_capture_mouse(m), c.captured) << c.name;
    }
}

}  // namespace
}  // namespace horda
