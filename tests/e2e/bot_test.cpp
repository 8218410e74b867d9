// The demo bot in Nivel1: it takes the touch controls' place, shoots what it aims at,
// and reloads a dry magazine through the weapon's own reload (the animation's events).
#include <string>

#include "game/controls/FPSControllerCustom.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

const std::string kPistola = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/arms@bpPistol";

class Bot : public JuegoPorConsola {
protected:
    Bot() {
        run("load Nivel1");
        run("frames 1");
    }
};

TEST_F(Bot, StaysIdleUntilToldThenTakesTheTouchControlsPlace) {
    run("frames 60");
    EXPECT_EQ(run("get /Player3 BotJugador.disparos"), "0");
    EXPECT_TRUE(tw->get<FPSControllerCustom>("/Player3")->enabled());
    run("set /Player3 BotJugador.activo true");
    run("frames 1");
    EXPECT_FALSE(tw->get<FPSControllerCustom>("/Player3")->enabled());
}

TEST_F(Bot, ReloadsADryMagazineAndKeepsShooting) {
    run("frames 20");  // the pistol is ready 0.5 s after its first frame
    run("set " + kPistola + " LogicaArma.balasEnCartucho 1");
    run("set /Player3 BotJugador.activo true");
    for (int i = 0; i < 40 && run("get /Player3 BotJugador.recargas") == "0"; ++i) run("frames 10");
    EXPECT_EQ(run("get /Player3 BotJugador.recargas"), "1");
    EXPECT_EQ(run("get /Player3 BotJugador.disparos"), "1");
    run("frames 60");  // the reload animation moves the magazine in
    EXPECT_EQ(run("get /Player3 BotJugador.recargas"), "1");
    const int disparos = std::stoi(run("get /Player3 BotJugador.disparos"));
    const int cargador = std::stoi(run("get " + kPistola + " LogicaArma.balasEnCartucho"));
    EXPECT_EQ(run("get " + kPistola + " LogicaArma.balasRestantes"),
              "108");                          // a full magazine taken from 120
    EXPECT_EQ(cargador + (disparos - 1), 12);  // every shot after the reload came from the new magazine
}

}  // namespace
}  // namespace horda::test
