// The campaign through the real menu: for each of the four levels, the bot wins the level's
// first episode from its card and episode button, the reward is paid, the next episode opens;
// and the unlock chain of all twenty episodes, walked by the console (each episode's button
// loads its level with its quantity, a win is booked, the next button opens), ends with
// everything open and nothing read past the menu's lists.
#include <string>
#include <vector>

#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

constexpr int kEpisodiosPorNivel = 5;
constexpr int kEpisodios = 4 * kEpisodiosPorNivel;

class Campana : public JuegoPorConsola {
protected:
    void until_scene(const std::string& name) {
        for (int i = 0; i < 20 && run("scene") != name; ++i) run("frames 30");
        ASSERT_EQ(run("scene"), name);
        run("frames 2");
    }
    static std::string boton(int episodio) {
        const int nivel = (episodio - 1) / kEpisodiosPorNivel + 1;
        const int i = (episodio - 1) % kEpisodiosPorNivel + 1;
        return "/UI/Nivel" + std::to_string(nivel) + "/Episodios/E" + std::to_string(i);
    }
};

class CampanaPorNivel : public Campana, public ::testing::WithParamInterface<int> {};

TEST_P(CampanaPorNivel, TheBotWinsTheLevelsFirstEpisodeFromItsCardAndTheNextOneOpens) {
    const int nivel = GetParam();
    const int episodio = (nivel - 1) * kEpisodiosPorNivel + 1;
    const std::string escena = "Nivel" + std::to_string(nivel);
    run("load MainMenu");
    run("frames 1");
    if (nivel > 1) {  // the levels before won
        run("static ControlJuego.nivelesDesbloqueados " + std::to_string(episodio - 1));
        run("load MainMenu");
        run("frames 1");
    }
    EXPECT_EQ(run("get " + boton(episodio) + " Button.interactable"), "true");
    EXPECT_EQ(run("get " + boton(episodio + 1) + " Button.interactable"), "false");

    run("click /UI/Principal/Jugar");
    run("frames 1");
    for (int k = 1; k < nivel; ++k) {
        run("click /UI/Escenarios/Paginas/Siguiente");
        run("frames 1");
    }
    run("click /UI/Escenarios/Paginas/Pagina" + std::to_string(nivel) + "/Tarjeta");
    run("frames 1");
    EXPECT_EQ(run("active /UI/Nivel" + std::to_string(nivel)), "true");
    const std::string tarjeta = run("text " + boton(episodio) + "/Zombis");  // "12 ZOMBIES"
    run("click " + boton(episodio));
    until_scene(escena);
    const int total = std::stoi(tarjeta);
    EXPECT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total"), std::to_string(total));
    EXPECT_EQ(run("get /HUD/Puntos/Texto Text.text"), "0/" + std::to_string(total));

    run("set /Player3 BotJugador.activo true");
    for (int i = 0; i < 330 && run("active /HUD/Resultado") != "true"; ++i) run("frames 30");
    ASSERT_EQ(run("active /HUD/Resultado"), "true");
    EXPECT_EQ(run("get /Player3 LogicaJugador.aGanado"), "true");
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Ganador Text.text"), "YOU WIN");
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Muertes Text.text"), "Deaths: " + std::to_string(total));
    const std::string premio = run("get /HUD/Resultado/Panel/Monedas/Texto Text.text");
    EXPECT_GT(std::stoi(premio), 0);
    EXPECT_EQ(run("static ControlJuego.Monedas"), premio);
    EXPECT_EQ(run("active /HUD/Resultado/Panel/Siguiente"), "true");

    run("wait 6");  // the interstitial advert ends by itself in a headless run
    run("click /HUD/Resultado/Panel/Volver");
    until_scene("MainMenu");
    EXPECT_EQ(run("static ControlJuego.nivelesDesbloqueados"), std::to_string(episodio));
    EXPECT_EQ(run("get /Datos Datos.Episodio"), std::to_string(episodio + 1));
    EXPECT_EQ(run("get /UI/Cabecera/Monedas/Valor Text.text"), premio);
    EXPECT_EQ(run("get " + boton(episodio + 1) + " Button.interactable"), "true");
    EXPECT_EQ(run("active " + boton(episodio + 1) + "/Candado"), "false");
    EXPECT_EQ(run("get " + boton(episodio + 2) + " Button.interactable"), "false");
    EXPECT_EQ(tw->errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Niveles, CampanaPorNivel, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Nivel" + std::to_string(info.param); });

// NEXT LEVEL plays the episode after the one won with the zombies that episode's card in
// the menu promises, as its own button would.
TEST_F(Campana, NextLevelPlaysTheNextEpisodeWithTheNumberItsCardShows) {
    run("load MainMenu");
    run("frames 1");
    std::vector<std::string> tarjetas;
    for (int e = 1; e <= kEpisodios; ++e) tarjetas.push_back(run("text " + boton(e) + "/Zombis"));
    for (const int e : {1, 2, 5, 9}) {
        SCOPED_TRACE(e);
        run("static ControlJuego.nivelesDesbloqueados " + std::to_string(e - 1));
        run("load MainMenu");
        run("frames 1");
        run("call /Menu ControladorPaneles.Escenario" + std::to_string((e - 1) / kEpisodiosPorNivel + 1));
        run("frames 1");
        run("click " + boton(e));
        const std::string escena = "Nivel" + std::to_string((e - 1) / kEpisodiosPorNivel + 1);
        until_scene(escena);
        ASSERT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total") + " ZOMBIES", tarjetas[e - 1]);
        run("set /Player3 LogicaJugador.CantidadMuertes " +
            run("get /GeneradorZombies EnemigosGenerador.Total"));
        for (int i = 0; i < 20 && run("active /HUD/Resultado") != "true"; ++i) run("frames 30");
        ASSERT_EQ(run("active /HUD/Resultado"), "true");
        run("click /HUD/Resultado/Panel/Siguiente");
        for (int i = 0; i < 20 && run("active /HUD/Resultado") == "true"; ++i) run("frames 1");
        until_scene(escena);
        EXPECT_EQ(run("get /Datos Datos.Episodio"), std::to_string(e + 1));
        EXPECT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total") + " ZOMBIES", tarjetas[e]);
    }
    EXPECT_EQ(tw->errors(), "");
}

TEST_F(Campana, TheUnlockChainOpensEveryEpisodeInTurnAndEndsWithAllOpen) {
    run("load MainMenu");
    run("frames 1");
    for (int e = 1; e <= kEpisodios; ++e) {
        SCOPED_TRACE(e);
        const int nivel = (e - 1) / kEpisodiosPorNivel + 1;
        EXPECT_EQ(run("get " + boton(e) + " Button.interactable"), "true");
        EXPECT_EQ(run("active " + boton(e) + "/Candado"), "false");
        if (e < kEpisodios) {
            EXPECT_EQ(run("get " + boton(e + 1) + " Button.interactable"), "false");
        }
        run("call /Menu ControladorPaneles.Escenario" + std::to_string(nivel));  // the level's page
        run("frames 1");
        const std::string tarjeta = run("text " + boton(e) + "/Zombis");
        run("click " + boton(e));
        until_scene("Nivel" + std::to_string(nivel));
        EXPECT_EQ(run("get /Datos Datos.Episodio"), std::to_string(e));
        EXPECT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total") + " ZOMBIES", tarjeta);
        run("call /ControlJuego ControlJuego.DesbloquearNivel");  // a win booked, back to the menu
        until_scene("MainMenu");
        EXPECT_EQ(run("static ControlJuego.nivelesDesbloqueados"), std::to_string(e));
    }
    for (int e = 1; e <= kEpisodios; ++e) {
        EXPECT_EQ(run("get " + boton(e) + " Button.interactable"), "true") << e;
        EXPECT_EQ(run("active " + boton(e) + "/Candado"), "false") << e;
    }
    // Past the last episode: the carrier holds episode 21; a level played and won with it
    // books 21, and the menu, which has twenty buttons, opens them all and reads no further.
    EXPECT_EQ(run("get /Datos Datos.Episodio"), std::to_string(kEpisodios + 1));
    run("call /ControlJuego ControlJuego.CambiarNivel 4");
    until_scene("Nivel4");
    run("call /ControlJuego ControlJuego.SiguienteNivel");
    until_scene("Nivel4");
    EXPECT_EQ(run("static ControlJuego.nivelesDesbloqueados"), std::to_string(kEpisodios + 1));
    run("call /ControlJuego ControlJuego.VolverAlMenu");
    until_scene("MainMenu");
    EXPECT_EQ(run("get " + boton(kEpisodios) + " Button.interactable"), "true");
    EXPECT_EQ(tw->errors(), "");
}

}  // namespace
}  // namespace horda::test
