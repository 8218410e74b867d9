#pragma once
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class RigidBody;
}  // namespace horda

// Lanzar (bound in the level data) launches a copy of `projectile` from this object along
// its forward direction at `speed`, kept in `instantiatedProjectile`; it does not collide
// with the collider of this object's root, and the first object named
// "rpgrocket Variant(Clone)" is destroyed 3 s later.
//
// Level data (default in brackets): projectile - (template), speed [20].
class Disparador : public horda::Component {
public:
    static constexpr const char* kCohete = "rpgrocket Variant(Clone)";

    horda::Prefab projectile;
    horda::Ref<horda::RigidBody> instantiatedProjectile;
    int speed = 20;

    void Lanzar();

    static void register_type(horda::Registry& r);
};
