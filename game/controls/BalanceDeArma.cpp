/*
 * Sways the object around its starting local position in answer to the look input, easing toward a
 * shifted target each frame. The rest position is captured once at start, so the offsets never
 * accumulate.
 */
#include "game/controls/BalanceDeArma.h"

#include <algorithm>

#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"

using namespace horda;

void BalanceDeArma::on_start() {
    PosicionInicial = object().local_position();
    jugador = controls::carrier(object());
}

void BalanceDeArma::on_update() {
    Input& in = controls::input(world());
    seBalancea = true;
    const float mx = controls::player_axis(world(), jugador.get(), "Mouse X");
    const float my = controls::player_axis(world(), jugador.get(), "Mouse Y");
    // With cantidad 0.1 and cantidadMaxima 0.3, an input of 5 gives 0.5, cut to 0.3.
    const float sx = std::clamp(mx * cantidad, -cantidadMaxima, cantidadMaxima);
    const float sy = std::clamp(my * cantidad, -cantidadMaxima, cantidadMaxima);
    if (in.mouse_button_held(1)) {
        seBalancea = false;
        // Leaves the object where it is, without easing it back to rest.
        return;
    }
    const Vec3 target(PosicionInicial.x + sx, PosicionInicial.y + sy, PosicionInicial.z);
    // Capped at 1 so a long frame lands on the target instead of passing it.
    const float t = std::clamp(tiempo * time().delta(), 0.0f, 1.0f);
    const Vec3 current = object().local_position();
    object().set_local_position(current + (target - current) * t);
}

void BalanceDeArma::register_type(Registry& r) {
    r.component<BalanceDeArma>("BalanceDeArma")
        .field("cantidad", &BalanceDeArma::cantidad)
        .field("cantidadMaxima", &BalanceDeArma::cantidadMaxima)
        .field("tiempo", &BalanceDeArma::tiempo)
        .field("seBalancea", &BalanceDeArma::seBalancea);
}
