/*
 * Spawns the template ahead of the thrower and pushes it upwards; an unset template does nothing,
 * and a copy without a rigid body gets no push.
 */
#include "game/combat/Granada.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"

using namespace horda;

void Granada::ArrojarGranada() {
    if (!granada) return;
    const Vec3 delante = object().position() + object().forward();
    SceneObject* copia = world().instantiate(granada, delante, Quat(1, 0, 0, 0));
    // The default fuerza of 50 gives 500 upwards, however the thrower is tilted.
    if (RigidBody* body = copia->get_component<RigidBody>())
        body->add_force(Vec3(0, 10 * fuerza, 0), ForceMode::Force, Space::World);
}

void Granada::register_type(Registry& r) {
    r.component<Granada>("Granada")
        .field("granada", &Granada::granada)
        .field("fuerza", &Granada::fuerza)
        .op("ArrojarGranada", &Granada::ArrojarGranada);
}
