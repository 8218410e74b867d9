/*
 * Launches a prefab forward from its object on request and gives each copy a limited life.
 */
#include "game/combat/PrefabShooting.h"

#include "game/combat/Lanzamiento.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

using namespace horda;

void PrefabShooting::Disparo() {
    // The removal is scheduled only when the launch returned an object, so a null result ends
    // here.
    if (SceneObject* bala = lanzar_hacia_delante(world(), theBullet, object(), speed))
        world().destroy(bala, 5.0f);
}

void PrefabShooting::register_type(Registry& r) {
    r.component<PrefabShooting>("PrefabShooting")
        .field("theBullet", &PrefabShooting::theBullet)
        .field("speed", &PrefabShooting::speed)
        .op("Disparo", &PrefabShooting::Disparo);
}
