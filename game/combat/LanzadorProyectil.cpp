/*
 * Places a copy of the template where the launcher is, ignoring the launcher's rotation; each call
 * adds another copy, and an unset template makes it do nothing.
 */
#include "game/combat/LanzadorProyectil.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace horda;

void LanzadorProyectil::LanzarBazuka() {
    if (proyectil) world().instantiate(proyectil, object().position(), Quat(1, 0, 0, 0));
}

void LanzadorProyectil::register_type(Registry& r) {
    r.component<LanzadorProyectil>("LanzadorProyectil")
        .field("proyectil", &LanzadorProyectil::proyectil)
        .op("LanzarBazuka", &LanzadorProyectil::LanzarBazuka);
}
