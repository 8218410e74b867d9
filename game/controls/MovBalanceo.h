#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class FirstPersonController;
class Registry;
}  // namespace horda
class ControladorDeArmas;
class LogicaArma;

// Weapon bobbing: while a movement axis is not zero the weapon rises and falls on a sine
// wave around midpoint (a fixed phase step per frame); still while the weapon aims.
// The movement is the player's own: the axes as the character controller that carries the
// weapon reads them (stick, keys, gamepad), or the input manager's when none carries it.
//
// Level data: bobbingSpeed (0.18 rad/frame), bobbingAmount (0.2), midpoint (2), logicaArma (null),
// armas (null: a weapon holder; when set, the weapon in its hand is the one whose aim stills the
// bob, for a bob that carries every weapon rather than one).
class MovBalanceo : public horda::Component {
public:
    static constexpr float kDosPi = 6.2831855f;

    float bobbingSpeed = 0.18f;
    float bobbingAmount = 0.2f;
    float midpoint = 2;
    horda::Ref<LogicaArma> logicaArma;
    horda::Ref<ControladorDeArmas> armas;

    void on_start() override;
    void on_update() override;
    float phase() const { return timer; }
    static void register_type(horda::Registry& r);

private:
    float timer = 0;
    horda::Ref<horda::FirstPersonController> jugador;  // found before the first frame
};
