#pragma once
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace horda {

// Physics settings of a scene, from its file's "settings": {"physics": {...}}:
//   "gravity": [0,-9.81,0]     -- m/s², world axes
//   "queriesHitTriggers": true -- ray casts and sphere overlaps report trigger colliders
struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};
    bool queries_hit_triggers = true;

    // Throws LoadError naming the key for a wrong type or an unknown key.
    static PhysicsSettings from_json(const Json& physics);
};

}  // namespace horda
