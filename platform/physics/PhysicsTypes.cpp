/*
 * Registers the colliders, then the rigid body, then the scene's physics settings; that last call
 * takes no registry and is meant to run once per process, which makes the same true of this
 * function.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace horda {

void register_physics_types(Registry& registry) {
    Collider::register_type(registry);  // first: the shapes inherit its fields
    BoxCollider::register_type(registry);
    SphereCollider::register_type(registry);
    CapsuleCollider::register_type(registry);
    MeshCollider::register_type(registry);
    RigidBody::register_type(registry);
    PhysicsSettings::register_settings();
}

}  // namespace horda
