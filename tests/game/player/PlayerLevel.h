#pragma once
// The fixture level of the player logic (tests/fixtures/player/nivel_prueba.json)
// with helpers to read labels and drive frames on game time.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "game/player/LogicaJugador.h"
#include "tests/support/TestWorld.h"

namespace horda::test {

std::string read_fixture(const std::string& relative);

class PlayerLevel : public ::testing::Test {
protected:
    void SetUp() override;
    // Loads the fixture level, after `edit` has changed its text (replacements).
    void load_level(const std::function<void(std::string&)>& edit = {});

    std::string text(const std::string& path) const;
    bool shown(const std::string& path) const { return tw.find(path)->active_self(); }
    double game_time() { return tw->time().time(); }
    // Frames until `done` holds (at most `max_frames`); returns whether it did.
    bool run_until(const std::function<bool()>& done, int max_frames = 100000);
    // Counts the kills up by one per frame, to `kills`.
    void count_kills_to(int kills);

    LogicaJugador& jugador() const { return *tw.get<LogicaJugador>("/Player3"); }
    Datos& datos() const { return *tw.get<Datos>("/Datos"); }
    // Coins held by the run's progression state.
    int coins() const { return ControlJuego::Monedas; }
    size_t adverts_shown() const;

    TestWorld tw;
};

// Replaces the first occurrence of `from` in `text` (the fixture must contain it).
void replace_once(std::string& text, const std::string& from, const std::string& to);
// Sets the carrier's zombie quantity (the spawner's Total follows: 4 per unit).
void set_quantity(std::string& level, int cantidad);

}  // namespace horda::test
