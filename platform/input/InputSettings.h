#pragma once

namespace horda {

// Input settings of a scene, keys at the top of its file's "settings":
//   "emulate_touch_with_mouse": unchanged when absent -- the left mouse button acts as a finger
//   "capture_mouse": false -- on desktop the app shell holds the mouse while the scene's game runs
struct InputSettings {
    bool emulate_touch_with_mouse = false;
    bool emulate_touch_given = false;  // the key is present
    bool capture_mouse = false;

    // Registers the keys with the scene settings (SceneSettings), once per process.
    static void register_settings();
};

}  // namespace horda
