/*
 * Finds the world's zombie list and takes leaving zombies out of it.
 */
#include "game/zombies/ZombisEnJuego.h"

#include <stdexcept>

#include "platform/core/World.h"

using namespace horda;

ZombisEnJuego& ZombisEnJuego::of(const World& world) {
    if (auto* z = world.system<ZombisEnJuego>()) return *z;
    throw std::logic_error("this world has no list of zombies: it was made without the game's services");
}

void ZombisEnJuego::salir(const LogicaEnemigos& zombi) {
    // Compaction is tried only when remove reports true.
    if (lista_.remove(&zombi)) lista_.compact_if_sparse();
}
