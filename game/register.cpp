#include "game/register.h"

#include "game/combat/TextoFlotante.h"
#include "game/combat/Vida.h"
#include "game/player/ControlPlayer.h"
#include "game/player/LogicaJugador.h"
#include "game/player/PantallaBalas.h"
#include "game/player/PantallaEnemigos.h"
#include "game/player/PantallaVida.h"
#include "game/player/Puntaje.h"
#include "game/player/Timer.h"

namespace horda {

// One line per game component type.
void register_game_types(Registry& registry) {
    Vida::register_type(registry);
    TextoFlotante::register_type(registry);
    LogicaJugador::register_type(registry);
    Timer::register_type(registry);
    ControlPlayer::register_type(registry);
    Puntaje::register_type(registry);
    PantallaBalas::register_type(registry);
    PantallaEnemigos::register_type(registry);
    PantallaVida::register_type(registry);
}

}  // namespace horda
