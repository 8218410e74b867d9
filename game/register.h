#pragma once
#include "platform/core/Registry.h"

namespace horda {

class World;

void register_game_types(Registry& registry);
// The game's services, installed in a new world after the engine's systems (the world
// set-up, RuntimeOptions::install_game): the progress writer, the settings store (read
// and applied here) and the list of zombies in play.
void install_game_services(World& world);

}  // namespace horda
