#include "game/register.h"

#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "game/combat/RotacionArma.h"
#include "game/combat/Vida.h"

namespace horda {

// One line per game component type.
void register_game_types(Registry& registry) {
    Vida::register_type(registry);
    LogicaArma::register_type(registry);
    ControladorDeArmas::register_type(registry);
    RotacionArma::register_type(registry);
}

}  // namespace horda
