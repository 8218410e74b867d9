#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
class FirstPersonController;
}  // namespace horda
class LogicaArma;
class LogicaJugador;

// A player that plays by itself, for the demo and the whole-game tests. Once `activo` is
// set it takes the touch controls' place on the character controller's virtual axes
// (it switches every FPSControllerCustom off), turns towards the nearest living zombie,
// fires the active weapon when that zombie is in its sights with nothing in between,
// reloads an empty magazine, backs away from zombies that come too close and otherwise
// walks its route; short of reserve rounds it walks to the nearest ammunition crate. It sits on
// the player's object, beside the FirstPersonController and the LogicaJugador.
//
// Level data (defaults):
//   activo           false  plays only when set (the demo script sets it)
//   giro             240    degrees per second it turns at most
//   distanciaSegura  5      zombies closer than this make it back away (metres)
//   ruta             []     points it walks between, in turn (at half speed while it fights)
//   acierto          1      share of its shots aimed at the zombie (0..1); the others are
//                           aimed beside it, a body and a half off, in a steady pattern
//   quieto           false  stands where it is: no route, no crates, no backing away or
//                           side-steps (it only turns, fires and reloads)
//   disparos, recargas      shots fired and reloads started since it began (read by the demo)
//   impactos                of those shots, the ones whose line from the eye met a zombie
// A casual player is `acierto` 0.6 and `quieto`; the demo's is the good one.
class BotJugador : public horda::Component {
public:
    bool activo = false;
    float giro = 240;
    float distanciaSegura = 5;
    std::vector<horda::Vec3> ruta;
    float acierto = 1;
    bool quieto = false;
    int disparos = 0;
    int recargas = 0;
    int impactos = 0;

    void on_update() override;

    static void register_type(horda::Registry& r);

private:
    void tomar_controles();
    void mover(float horizontal, float vertical, float mirar_x, float mirar_y);
    LogicaArma* arma_activa() const;
    horda::SceneObject* zombi_mas_cercano() const;
    horda::Vec2 andar_ruta(float paso);
    const horda::SceneObject* caja_si_faltan_balas() const;
    bool a_la_vista(const horda::SceneObject& zombi, const horda::Vec3& desde,
                    const horda::Vec3& hacia) const;
    // The line of sight from `desde` along `direccion` meets a zombie first.
    bool da_en_zombi(const horda::Vec3& desde, const horda::Vec3& direccion) const;

    bool controles_tomados_ = false;
    float lado_ = 1;         // strafe direction while looking for a clear shot
    float tiempo_lado_ = 0;  // game time left before the strafe direction flips
    size_t punto_ = 0;       // the route point it walks to
    int apuntados_ = 0;      // shots aimed at the zombie so far
    bool fallar_ = false;    // the next shot is aimed beside the zombie
};
