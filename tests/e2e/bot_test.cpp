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

// The last episode of the menu (quantity 22: 88 zombies) played through by the bot with the
// free pistol alone: the 132 rounds it starts with are not a third of what it fires, so it
// wins only by walking to the ammunition crates when it runs short.
TEST_F(Bot, WinsTheLastEpisodeWithThePistolAndTheAmmunitionCrates) {
    run("set /Datos Datos.Cantidad 22");
    run("load Nivel1");
    run("frames 1");
    ASSERT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total"), "88");
    run("set /Player3 BotJugador.activo true");
    for (int i = 0; i < 320 && run("active /HUD/Resultado") != "true"; ++i) run("frames 30");
    ASSERT_EQ(run("active /HUD/Resultado"), "true");
    EXPECT_EQ(run("get /Player3 LogicaJugador.aGanado"), "true");
    EXPECT_EQ(run("get /Player3 LogicaJugador.CantidadMuertes"), "88");
    EXPECT_GT(std::stoi(run("get /Player3 BotJugador.disparos")), 132);
    int recogidas = 0;
    for (const char* c : {"Municion1", "Municion2", "Municion3"})
        recogidas += std::stoi(run(std::string("get /Municion/") + c + " CajaMunicion.recogidas"));
    EXPECT_GE(recogidas, 1);
}

}  // namespace
}  // namespace horda::test
