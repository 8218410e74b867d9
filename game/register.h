/*
 * Declares the single call that registers the game's component types.
 */
#pragma once
#include "platform/core/Registry.h"

namespace horda {

void register_game_types(Registry& registry);

}  // namespace horda
