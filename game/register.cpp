#include "game/register.h"

namespace horda {

// One line per game component type.
void register_game_types(Registry& /*registry*/) {
}

}  // namespace horda
