#pragma once
// What the explosives (Explosion) and the bursting barrels (MetalBarrel) and the
// breaking props (destruction) share: the blast, and the pieces thrown and spun.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class SceneObject;
class World;
}  // namespace horda

// Every collider inside the sphere: each one with a rigid body is pushed away from the
// centre (no lift); then each one's own object, first match only: a zombie (LogicaEnemigos)
// takes 100 on its Vida, else a barrel (MetalBarrel) is ignited, else a prop (destruction)
// breaks. A zombie with two colliders in the sphere takes the 100 twice; hit zones on its
// children take nothing; the player never takes anything.
void onda_expansiva(horda::World& world, const horda::Vec3& centro, float radio, float fuerza);

// The break of a barrel or a prop: each piece, in order, is shown, pushed backwards along
// its own z by `fuerza` and spun about its own z and then x by `rotacion` times a random
// factor in -5..5, as continuous forces over the next physics step. Missing pieces are
// skipped; a piece without a rigid body is only shown.
void lanzar_trozos(horda::World& world, const std::vector<horda::Ref<horda::SceneObject>>& trozos,
                   float fuerza, float rotacion);

// The object's first renderer (a mesh, else a model) and first collider are switched off
// and its rigid body made kinematic: what is left of a barrel or a prop after the break.
void apagar_objeto(horda::SceneObject& objeto);
// True once apagar_objeto has switched the object's renderer off.
bool objeto_apagado(const horda::SceneObject& objeto);
