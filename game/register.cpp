#include "game/register.h"

#include "game/combat/Vida.h"

namespace horda {

// One line per game component type.
void register_game_types(Registry& registry) {
    Vida::register_type(registry);
}

}  // namespace horda
