/*
 * Maps the keys of the "physics" section onto the struct that PhysicsWorld::scene_loaded reads its
 * settings from.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/core/SceneSettings.h"

namespace horda {

void PhysicsSettings::register_settings() {
    SceneSettings::section<PhysicsSettings>("physics")
        .field("gravity", &PhysicsSettings::gravity)
        .field("queriesHitTriggers", &PhysicsSettings::queries_hit_triggers);
}

}  // namespace horda
