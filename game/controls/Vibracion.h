#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class World;
}  // namespace horda
class LogicaJugador;
class Vida;

// The player's vibration (the "vibracion" setting, on by default; the device rumbles only
// where it can: a gamepad's motors, else the phone's): a hit taken rumbles harder the more
// it took, a kill gives a short tick, and a blast rumbles the nearer it is (Explosion
// calls explosion()). On the player's object, beside its Vida and LogicaJugador, which it
// watches each frame (a drop of the health is a hit, a rise of CantidadMuertes a kill).
//
// Level data: none. Without a Vida or a LogicaJugador on the object that part stays still.
class Vibracion : public horda::Component {
public:
    // Strength 0..1 and length in seconds of each kind.
    static constexpr float kGolpeMinimo = 0.35f, kGolpePorPunto = 0.013f, kGolpeSegundos = 0.25f;
    static constexpr float kMuerte = 0.2f, kMuerteSegundos = 0.08f;
    static constexpr float kExplosionSegundos = 0.45f;
    // A blast is felt up to this many times its radius away.
    static constexpr float kExplosionAlcance = 3.0f;

    void on_start() override;
    void on_update() override;

    // Asks the input system to rumble, unless the player turned vibration off.
    static void pedir(horda::World& world, float fuerza, float segundos);
    // A blast of `radio` at `donde`: felt by the player (tagged "Player") within
    // kExplosionAlcance × radio, full at the centre and fading with the distance.
    static void explosion(horda::World& world, const horda::Vec3& donde, float radio);

    static void register_type(horda::Registry& r);

private:
    horda::Ref<Vida> vida_;
    horda::Ref<LogicaJugador> jugador_;
    float salud_ = 0;
    int muertes_ = 0;
};
