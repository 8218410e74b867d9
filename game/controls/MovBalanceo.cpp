/*
 * Moves the weapon's local height each frame from the movement axes of the character controller
 * found in on_start. A phase kept between frames drives the sine, and standing still resets it.
 */
#include "game/controls/MovBalanceo.h"

#include <algorithm>
#include <cmath>

#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"

using namespace horda;

void MovBalanceo::on_start() { jugador = controls::carrier(object()); }

void MovBalanceo::on_update() {
    const float h = controls::player_axis(world(), jugador.get(), "Horizontal");
    const float v = controls::player_axis(world(), jugador.get(), "Vertical");
    Vec3 p = object().local_position();
    const LogicaArma* arma = armas ? armas->arma_en_mano() : logicaArma.get();
    // Aiming leaves both height and phase as they are, so the bob later resumes from the same
    // point of the wave.
    if (arma && arma->estaADS) return;
    float altura;
    if (h == 0 && v == 0) {
        timer = 0;
        altura = midpoint;
    } else {
        const float wave = std::sin(timer);
        timer += bobbingSpeed;
        if (timer > kDosPi) timer -= kDosPi;
        // The axes add by magnitude, capped at 1: h = 0.3 with v = -0.4 gives 70% of
        // bobbingAmount.
        altura = midpoint + wave * bobbingAmount * std::clamp(std::abs(h) + std::abs(v), 0.0f, 1.0f);
    }
    p.y = altura;
    object().set_local_position(p);
}

void MovBalanceo::register_type(Registry& r) {
    r.component<MovBalanceo>("MovBalanceo")
        .field("bobbingSpeed", &MovBalanceo::bobbingSpeed)
        .field("bobbingAmount", &MovBalanceo::bobbingAmount)
        .field("midpoint", &MovBalanceo::midpoint)
        .field("logicaArma", &MovBalanceo::logicaArma)
        .field("armas", &MovBalanceo::armas);
}
