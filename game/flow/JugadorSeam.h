#pragma once
// SEAM until the player logic `LogicaJugador` (game/player) exists: the controller and
// the advert component reach it through its registered type and operation instead of
// the class itself. Once game/player lands, ControlJuego and Anuncio call
// `LogicaJugador::controlPlayer->enviarDatos()` directly and this file goes.
#include "platform/core/Component.h"

namespace horda {
class World;
class SceneObject;
}

class JugadorSeam {
public:
    // The player logic on `obj`, or null (also while the type is not registered).
    static horda::Component* player_of(const horda::SceneObject& obj);
    // The live player logic (`LogicaJugador.controlPlayer`): the first live component of that type.
    static horda::Component* live_player(horda::World& world);
    // `enviarDatos()` of the live player logic; logs an error when there is none.
    static void enviarDatos(horda::World& world);
};
