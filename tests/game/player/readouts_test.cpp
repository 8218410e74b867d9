// HUD readouts and the score holder: what each label shows every frame.
#include <gtest/gtest.h>

#include "game/combat/LogicaArma.h"
#include "game/combat/Vida.h"
#include "game/player/PantallaBalas.h"
#include "game/player/Puntaje.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/ui/Text.h"
#include "tests/game/player/PlayerLevel.h"

namespace horda::test {
namespace {

// Checks the labels on the HUD against the objects they read, one frame at a time. The fixture
// splices extra JSON into the level's text before it is loaded: an ammunition label tied to /Arma,
// a kill label, a score label that is its own score holder, and the weapon and zombie they read.
// Each test then sets fields directly on those sources, runs a frame so that the readouts update,
// and compares the label's text or colour. A change is not looked for on a label until a frame has
// run.
class Readouts : public PlayerLevel {
protected:
    void SetUp() override {
        PlayerLevel::SetUp();
        // Each replacement repeats the text it matched, so the objects after the insertion point
        // stay in the level.
        load_level([](std::string& s) {
            replace_once(s, R"({"name": "Sangre", "active": false},)", R"(
              {"name": "Balas", "components": [{"type": "Text"}, {"type": "PantallaBalas", "texto": "/HUD/Balas", "logica_arma": "/Arma"}]},
              {"name": "Zombis", "components": [{"type": "Text", "text": "antes"}, {"type": "PantallaEnemigos", "texto": "/HUD/Zombis"}]},
              {"name": "Propio", "components": [{"type": "Text"}, {"type": "Puntaje", "valor": 4, "puntaje": "/HUD/Propio", "texto": "/HUD/Propio", "total": "/Spawner"}]},
              {"name": "Sangre", "active": false},)");
            replace_once(s, R"({"name": "Spawn1")",
                         R"({"name": "Arma", "components": [{"type": "LogicaArma"}]},
                            {"name": "Zombie", "components": [{"type": "LogicaEnemigos", "CantidadMuertes": 2}]},
                            {"name": "Spawn1")");
        });
    }
};

TEST_F(Readouts, EachLabelShowsItsSourceEveryFrame) {
    tw.frames(1);
    auto& arma = *tw.get<LogicaArma>("/Arma");
    EXPECT_EQ(text("/HUD/Balas"), format_int(arma.balasEnCartucho) + "/" + format_int(arma.balasRestantes));
    // The label is the count followed by "100": the zombie's CantidadMuertes of 2 gives "2100".
    EXPECT_EQ(text("/HUD/Zombis"), "2100");
    EXPECT_EQ(text("/HUD/VidaTexto"), "100");
    EXPECT_EQ(text("/HUD/Puntos"), "0/8");
    // The level text gives this object valor 4, so the 0 shows that the loaded value is not kept.
    EXPECT_EQ(text("/HUD/Propio"), "0/8");  // a readout of itself starts at 0

    arma.balasEnCartucho = 0;
    arma.balasRestantes = 30;
    tw.get<Vida>("/Player3")->valor = 87.5f;
    tw.get<Puntaje>("/Marcador")->valor += 3;
    tw.frames(1);
    EXPECT_EQ(text("/HUD/Balas"), "0/30");
    EXPECT_EQ(text("/HUD/VidaTexto"), "87.5");
    EXPECT_EQ(text("/HUD/Puntos"), "3/8");

    // Frozen game time does not stop the readouts.
    tw->time().set_scale(0);
    // A third has no short decimal form, so this pins the label to seven digits, while 87.5 above
    // gets no padding zeros.
    tw.get<Vida>("/Player3")->valor = 1.0f / 3.0f;
    tw.frames(1);
    EXPECT_EQ(text("/HUD/VidaTexto"), "0.3333333");
}

// The ammunition warning goes by the weapon's own magazine: a rocket launcher or a grenade
// with its one round in hand is full, not low.
TEST_F(Readouts, TheAmmunitionWarningIsRelativeToTheMagazine) {
    struct Caso {
        int cargador, en_mano;
        const char* se_ve;  // "normal", "bajo", "vacio"
    };
    // The rows fit a limit of a quarter of the magazine: 3 of 12 and 2 of 8 are low, 4 of 12 and 3
    // of 8 are not. An empty magazine has its own colour, even at size 1.
    const Caso casos[] = {
        {12, 12, "normal"}, {12, 4, "normal"}, {12, 3, "bajo"},  {12, 1, "bajo"},  {12, 0, "vacio"},
        {8, 3, "normal"},   {8, 2, "bajo"},    {5, 2, "normal"}, {5, 1, "bajo"},   {30, 7, "bajo"},
        {1, 1, "normal"},   {1, 0, "vacio"},   {2, 1, "normal"}, {3, 1, "normal"},
    };
    tw.frames(1);
    auto& arma = *tw.get<LogicaArma>("/Arma");
    const auto& pantalla = *tw.get<PantallaBalas>("/HUD/Balas");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.en_mano) + " of " + std::to_string(c.cargador));
        arma.tamanioCartucho = c.cargador;
        arma.balasEnCartucho = c.en_mano;
        // The reserve stays at 10 in every case, so only the magazine can change the colour.
        arma.balasRestantes = 10;
        tw.frames(1);
        const Color color = tw.get<Text>("/HUD/Balas")->color;
        const Color esperado = std::string(c.se_ve) == "normal" ? pantalla.colorNormal
                               : std::string(c.se_ve) == "bajo" ? pantalla.colorBajo
                                                                : pantalla.colorVacio;
        EXPECT_EQ(color, esperado);
    }
}

// The count goes from 2 to 5 first, so the text kept after the zombie is destroyed is the last one
// shown, not the one from the start.
TEST_F(Readouts, KillReadoutKeepsItsLastValueOnceItsZombieIsGone) {
    tw.frames(1);
    tw.get<LogicaEnemigos>("/Zombie")->CantidadMuertes = 5;
    tw.frames(1);
    EXPECT_EQ(text("/HUD/Zombis"), "5100");
    tw->destroy(tw.find("/Zombie"));
    tw.frames(2);
    EXPECT_EQ(text("/HUD/Zombis"), "5100");
}

// Runs on the base fixture because Readouts adds a /Zombie to its level.
TEST_F(PlayerLevel, KillReadoutWithoutAZombieLeavesItsLabel) {
    load_level([](std::string& s) {
        replace_once(
            s, R"({"name": "Sangre", "active": false},)",
            R"({"name": "Zombis", "components": [{"type": "Text", "text": "antes"}, {"type": "PantallaEnemigos", "texto": "/HUD/Zombis"}]},
                        {"name": "Sangre", "active": false},)");
    });
    tw.frames(3);
    EXPECT_EQ(text("/HUD/Zombis"), "antes");
}

}  // namespace
}  // namespace horda::test
