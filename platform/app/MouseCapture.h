#pragma once
// When the desktop shell holds the mouse: SDL's relative mode hides the cursor, keeps it
// in the window and reports movement without end, so mouse look never stops at the
// window's edge. A scene asks for it with "settings": {"capture_mouse": true} (read by
// the input system); the shell holds the mouse only while that scene plays.

namespace horda {

struct MouseCaptureConditions {
    bool scene_asks = false;      // the active scene's "capture_mouse"
    bool window_focused = false;  // the window has the keyboard and mouse focus
    bool app_paused = false;      // minimised, in the background, or quitting
    float time_scale = 1;         // 0 while a pause or result panel freezes the game
};

// True while the game runs in a scene that asks for it in a focused window: a frozen
// game (its panels want a free cursor), a lost focus and a paused app let the mouse go.
bool should_capture_mouse(const MouseCaptureConditions& c);

}  // namespace horda
