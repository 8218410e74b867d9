/*
 * Launches in two layers: lanzar_cohete takes the copy that lanzar_hacia_delante has already set
 * moving, then adds the collision exemption and the timed removal.
 */
#include "game/combat/Lanzamiento.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

using namespace horda;

SceneObject* lanzar_hacia_delante(World& world, const Prefab& plantilla, const SceneObject& desde,
                                  int velocidad) {
    if (!plantilla) return nullptr;
    SceneObject* copia = world.instantiate(plantilla, desde.position(), desde.rotation());
    // Sets the velocity outright, so mass plays no part: forward (0, 0, 1) at 20 gives (0, 0, 20).
    if (RigidBody* body = copia->get_component<RigidBody>())
        body->set_velocity(desde.forward() * static_cast<float>(velocidad));
    return copia;
}

RigidBody* lanzar_cohete(World& world, const Prefab& plantilla, SceneObject& desde, int velocidad,
                         const std::string& a_destruir) {
    SceneObject* copia = lanzar_hacia_delante(world, plantilla, desde, velocidad);
    RigidBody* body = copia ? copia->get_component<RigidBody>() : nullptr;
    if (copia) {
        Collider* propio = copia->get_component<Collider>();
        Collider* lanzador = desde.root()->get_component<Collider>();
        // The copy starts at desde's own position, so without this it could hit the launcher at
        // once.
        if (propio && lanzador) propio->set_ignore(*lanzador, true);
    }
    // By name: the first copy the search finds, not necessarily this one.
    if (SceneObject* primero = world.find(a_destruir)) world.destroy(primero, 3.0f);
    // Null also for a copy without a rigid body, so it doesn't prove that nothing was launched.
    return body;
}
