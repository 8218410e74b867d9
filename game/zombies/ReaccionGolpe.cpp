/*
 * Remembers the health seen last and sets an animator trigger when it has dropped but is still
 * above zero. on_start must first find both partners, confirm that the parameter is a trigger and
 * store the starting health, which on_update compares against and then replaces.
 */
#include "game/zombies/ReaccionGolpe.h"

#include "game/combat/Vida.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

using namespace horda;

void ReaccionGolpe::on_start() {
    vida = object().get_component<Vida>();
    animator = object().get_component<Animator>();
    if (!vida) throw ComponentError("ReaccionGolpe necesita un componente Vida en su objeto");
    if (!animator) throw ComponentError("ReaccionGolpe necesita un Animator en su objeto");
    const AnimatorController* c = animator->controller.controller.get();
    const int p = c ? c->find_parameter(disparador) : -1;
    if (p < 0 || !c->parameters[static_cast<size_t>(p)].trigger)
        throw ComponentError("el controlador del Animator no tiene el disparador '" + disparador + "'");
    vidaAnterior = vida->valor;
}

void ReaccionGolpe::on_update() {
    if (!vida || !animator) return;
    const float ahora = vida->valor;
    // Going from 100 to 75 sets the trigger; 25 to 0 does not, nor does healing.
    if (ahora < vidaAnterior && ahora > 0) animator->set_trigger(disparador);
    vidaAnterior = ahora;
}

void ReaccionGolpe::register_type(Registry& r) {
    r.component<ReaccionGolpe>("ReaccionGolpe").field("disparador", &ReaccionGolpe::disparador);
}
