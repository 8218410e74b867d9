#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class FirstPersonController;
class Registry;
}  // namespace horda

// Weapon sway: the weapon eases toward an offset proportional to the pointer's movement,
// clamped on each axis, and back to rest when the pointer stops. Holding the secondary
// mouse button freezes it where it is. The pointer movement is the player's look, as the
// character controller that carries the weapon reads it (finger on the look panel, mouse,
// gamepad), or the input manager's "Mouse X"/"Mouse Y" when none carries it.
//
// Level data: cantidad (0), cantidadMaxima (0), tiempo (0).
class BalanceDeArma : public horda::Component {
public:
    float cantidad = 0;
    float cantidadMaxima = 0;
    float tiempo = 0;
    bool seBalancea = false;

    void on_start() override;
    void on_update() override;
    static void register_type(horda::Registry& r);

private:
    horda::Vec3 PosicionInicial{0};
    horda::Ref<horda::FirstPersonController> jugador;  // found before the first frame
};
