#pragma once
// Small levels for the zombie tests: a player with health and player logic, the
// score holder and the damage overlay, and zombies built in the level text.
#include <gtest/gtest.h>

#include <string>

#include "game/combat/Vida.h"
#include "game/flow/Datos.h"
#include "game/player/LogicaJugador.h"
#include "game/player/Puntaje.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/core/Math.h"
#include "tests/support/TestWorld.h"

namespace horda::test {

// Numbers and vectors as level data writes them.
std::string num(float f);
std::string vec(const Vec3& v);

// The player "Player3" tagged "Player" at `position`; `components` replaces its
// health and player logic (for the set-up errors).
std::string player_entry(const Vec3& position, float health = 100, const std::string& components = "");
std::string default_player_components(float health);
// The score holder "/Marcador" and the damage overlay "/Sangre" (hidden).
std::string score_and_overlay();
// A zombie standing still (agent speed 0) with every partner its logic needs; `fields`
// are added to its LogicaEnemigos, `vida` is its health.
std::string zombie_entry(const std::string& name, const Vec3& position, float yaw = 0, float vida = 100,
                         const std::string& fields = "");
// The zombie entry without its score object (as the shipped templates are).
std::string without_score_object(std::string zombie);
// A 30 m floor with a navmesh (top at y = 0).
std::string floor_entry();
std::string level(const std::string& entries);

class ZombieLevel : public ::testing::Test {
protected:
    void TearDown() override {
        LogicaJugador::controlPlayer.reset();
        Datos::datos.reset();
    }
    LogicaEnemigos& zombie(const std::string& name = "Z") const {
        return *tw.get<LogicaEnemigos>("/" + name);
    }
    LogicaJugador& jugador() const { return *tw.get<LogicaJugador>("/Player3"); }
    float player_health() const { return tw.get<Vida>("/Player3")->valor; }
    float score() const { return tw.get<Puntaje>("/Marcador")->valor; }

    TestWorld tw;
};

}  // namespace horda::test
