/*
 * Passes its level-data settings and its own object to lanzar_cohete, which does the whole launch.
 */
#include "game/combat/Disparador.h"

#include "game/combat/Lanzamiento.h"
#include "platform/core/Registry.h"
#include "platform/physics/RigidBody.h"

using namespace horda;

void Disparador::Lanzar() {
    // Each launch replaces the previous reference, with null when no body comes back.
    instantiatedProjectile = lanzar_cohete(world(), projectile, object(), speed, kCohete);
}

void Disparador::register_type(Registry& r) {
    r.component<Disparador>("Disparador")
        .field("projectile", &Disparador::projectile)
        .field("instantiatedProjectile", &Disparador::instantiatedProjectile)
        .field("speed", &Disparador::speed)
        .op("Lanzar", &Disparador::Lanzar);
}
