#pragma once
// The launches of the weapon logic and of the launcher components: a copy of a template
// at the launcher's position and rotation, flying along the launcher's forward direction.
#include <string>

#include "platform/core/Prefab.h"

namespace horda {
class RigidBody;
class SceneObject;
class World;
}  // namespace horda

// A copy of `plantilla` at `desde`'s position and rotation with the velocity forward ×
// `velocidad` (when it carries a rigid body); null when the template is not set.
horda::SceneObject* lanzar_hacia_delante(horda::World& world, const horda::Prefab& plantilla,
                                         const horda::SceneObject& desde, int velocidad);

// The rocket of LogicaArma.Lanzar and Disparador.Lanzar: launched as above, with its
// collider and the collider of the launcher's root object ignoring each other; the first
// object named `a_destruir` is destroyed 3 s later. Returns the copy's rigid body.
horda::RigidBody* lanzar_cohete(horda::World& world, const horda::Prefab& plantilla,
                                horda::SceneObject& desde, int velocidad, const std::string& a_destruir);
