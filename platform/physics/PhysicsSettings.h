#pragma once
#include "platform/core/Math.h"

namespace horda {

// Physics settings of a scene, from its file's "settings": {"physics": {...}}:
//   "gravity": [0,-9.81,0]     -- m/s², world axes
//   "queriesHitTriggers": true -- ray casts and sphere overlaps report trigger colliders
struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};
    bool queries_hit_triggers = true;

    // Registers the keys with the scene settings (SceneSettings), once per process.
    static void register_settings();
};

}  // namespace horda
