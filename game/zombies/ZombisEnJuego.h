#pragma once
// The world's zombies whose logic is enabled, in the order they were enabled (entries may
// be null): each LogicaEnemigos joins as it is enabled and leaves as it is disabled or
// destroyed, so a frame walks them without a search (the aim assist does, every frame).
// Installed when the world is made (install_game_services).
#include <vector>

#include "platform/core/SlotList.h"
#include "platform/core/System.h"

namespace horda {
class World;
}
class LogicaEnemigos;

class ZombisEnJuego final : public horda::System {
public:
    // The world's list. Throws std::logic_error in a world made without the game's services.
    static ZombisEnJuego& of(const horda::World& world);

    const std::vector<LogicaEnemigos*>& zombis() const { return lista_.items(); }
    void entrar(LogicaEnemigos& zombi) { lista_.add(&zombi); }
    void salir(const LogicaEnemigos& zombi);

private:
    horda::SlotList<LogicaEnemigos> lista_;
};
