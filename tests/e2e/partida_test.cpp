// Whole-game runs through the console, as a script would drive the game: the main menu,
// episode 1 of level 1 played by the bot to a win (or lost on purpose), the result panel,
// back in the menu with the reward, a purchase in the shop, the progress file, and the
// same progress after a restart. The game's own scenes, the game's own assets.
#include <regex>
#include <string>
#include <vector>

#include "game/flow/ProgressFileFormat.h"
#include "tests/e2e/JuegoPorConsola.h"
#include "tests/game/flow/SavedProgress.h"

namespace horda::test {
namespace {

class Partida : public JuegoPorConsola {
protected:
    // From the main menu: the level page of level 1, then the episode's button.
    void play_episode(int episode) {
        run("click /UI/Principal/Jugar");
        run("click /UI/Escenarios/Paginas/Pagina1/Tarjeta");
        run("click /UI/Nivel1/Episodios/E" + std::to_string(episode));
        until_scene("Nivel1");
    }

    // Runs frames, a second of game time at a time, until the scene is `name`.
    void until_scene(const std::string& name) {
        for (int i = 0; i < 20 && run("scene") != name; ++i) run("frames 30");
        ASSERT_EQ(run("scene"), name);
        run("frames 2");  // the arrival steps
    }
    // Plays until the result panel shows (the countdown is 5 minutes of game time).
    void until_result() {
        for (int i = 0; i < 330 && run("active /HUD/Resultado") != "true"; ++i) run("frames 30");
        ASSERT_EQ(run("active /HUD/Resultado"), "true");
    }
    DatosAGuardar saved() { return read_saved_progress(file_path()); }
};

TEST_F(Partida, TheBotWinsEpisodeOneAndTheRewardComesHomeAndSurvivesARestart) {
    const std::string monedas = "/UI/Cabecera/Monedas/Valor";
    run("load MainMenu");
    run("frames 1");
    EXPECT_EQ(run("get " + monedas + " Text.text"), "0");
    EXPECT_EQ(run("get /UI/Nivel1/Episodios/E2 Button.interactable"), "false");
    EXPECT_EQ(saved(),
              DatosAGuardar(0, 0, std::vector<int>(ControlJuego::kSlots, 0), 0));  // the first arrival saves

    play_episode(1);
    // The menu's carrier came along (the level's own copy removed itself): episode 1, 4 x 3 zombies.
    EXPECT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total"), "12");
    EXPECT_EQ(run("get /HUD/Puntos/Texto Text.text"), "0/12");
    EXPECT_TRUE(std::regex_match(run("get /HUD/Tiempo/Texto Text.text"), std::regex("(5:00|4:5[0-9])")));
    EXPECT_EQ(run("get /HUD/Balas/Texto Text.text"), "12/120");

    run("set /Player3 BotJugador.activo true");
    until_result();
    EXPECT_EQ(run("get /Player3 LogicaJugador.aGanado"), "true");
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Ganador Text.text"), "YOU WIN");
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Muertes Text.text"), "Deaths: 12");
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Monedas/Texto Text.text"), "3000");
    EXPECT_EQ(run("get /HUD/Puntos/Texto Text.text"), "12/12");
    EXPECT_EQ(run("static ControlJuego.Monedas"), "3000");
    EXPECT_NE(run("get /Player3 Vida.valor"), "0");
    EXPECT_GE(std::stoi(run("get /Player3 BotJugador.disparos")), 12);

    run("wait 6");  // the interstitial advert ends by itself in a headless run
    run("click /HUD/Resultado/Panel/Volver");
    until_scene("MainMenu");
    EXPECT_EQ(run("static ControlJuego.nivelesDesbloqueados"), "1");
    EXPECT_EQ(run("get /Datos Datos.Episodio"), "2");
    EXPECT_EQ(run("get " + monedas + " Text.text"), "3000");
    EXPECT_EQ(run("get /UI/Nivel1/Episodios/E2 Button.interactable"), "true");
    EXPECT_EQ(run("get /UI/Nivel1/Episodios/E3 Button.interactable"), "false");
    EXPECT_EQ(saved(), DatosAGuardar(1, 3000, std::vector<int>(ControlJuego::kSlots, 0), 0));

    run("click /UI/Principal/Tienda");
    run("frames 1");
    run("click /UI/Tienda/Fichas/Ficha1/Comprar");  // weapon 1, the AK-47, for 2500
    run("frames 1");
    EXPECT_EQ(run("get " + monedas + " Text.text"), "500");
    std::vector<int> owned(ControlJuego::kSlots, 0);
    owned[0] = 1;
    EXPECT_EQ(saved(), DatosAGuardar(1, 500, owned, 1));

    new_run();
    run("load MainMenu");
    run("frames 1");
    EXPECT_EQ(run("get " + monedas + " Text.text"), "500");
    EXPECT_EQ(run("get /UI/Nivel1/Episodios/E2 Button.interactable"), "true");

    // In the level the bought rifle's icon opens and its lock goes; the others stay locked.
    play_episode(2);
    EXPECT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total"), "16");
    run("click /HUD/CambiarArma");
    EXPECT_EQ(run("active /HUD/PanelArmas"), "true");
    EXPECT_EQ(run("get /HUD/PanelArmas/Rifle Button.interactable"), "true");
    EXPECT_EQ(run("active /HUD/PanelArmas/Rifle/Candado"), "false");
    EXPECT_EQ(run("get /HUD/PanelArmas/Escopeta Button.interactable"), "false");
    EXPECT_EQ(run("active /HUD/PanelArmas/Escopeta/Candado"), "true");
    run("click /HUD/PanelArmas/Rifle");
    EXPECT_EQ(run("active /HUD/PanelArmas"), "false");
    const std::string armas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/";
    EXPECT_EQ(run("active " + armas + "arms@ak47"), "true");
    EXPECT_EQ(run("active " + armas + "arms@bpPistol"), "false");
    run("frames 2");
    EXPECT_EQ(run("get /HUD/Balas/Texto Text.text"), "30/240");
}

TEST_F(Partida, ALostLevelPaysFourHundredAndUnlocksNothing) {
    run("load MainMenu");
    run("frames 1");
    play_episode(1);
    run("frames 30");
    run("call /Player3 Vida.RecibirDanio 100");
    until_result();
    EXPECT_EQ(run("get /Player3 LogicaJugador.aGanado"), "false");
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Ganador Text.text"), "GAME OVER");
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Muertes Text.text"), "Deaths: 0");
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Monedas/Texto Text.text"), "400");
    EXPECT_EQ(run("static ControlJuego.Monedas"), "400");
    EXPECT_EQ(run("get /Player3 LogicaJugador.CantidadMuertes"), "0");

    run("click /HUD/Resultado/Panel/Volver");
    until_scene("MainMenu");
    EXPECT_EQ(run("static ControlJuego.nivelesDesbloqueados"), "0");
    EXPECT_EQ(run("get /UI/Nivel1/Episodios/E2 Button.interactable"), "false");
    EXPECT_EQ(run("get /UI/Cabecera/Monedas/Valor Text.text"), "400");
    EXPECT_EQ(saved(), DatosAGuardar(0, 400, std::vector<int>(ControlJuego::kSlots, 0), 0));
}

// Kills by direct damage (no bot), one zombie a frame (a count that jumps over the total
// does not win), until the level is won.
TEST_F(Partida, KillsByDirectDamageWinTheLevelLoadedOnItsOwn) {
    run("load Nivel1");  // no menu before it: the level's own carrier, episode 1, quantity 2
    run("frames 1");
    EXPECT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total"), "8");
    for (int i = 0; i < 600 && run("active /HUD/Resultado") != "true"; ++i) {
        for (const std::string& z : split_command(run("find Enemigo"))) {
            if (z.find("/Body/") != std::string::npos || run("get " + z + " LogicaEnemigos.vida0") == "true")
                continue;
            run("call " + z + " Vida.RecibirDanio 1000");
            break;
        }
        run("frames 3");
    }
    until_result();
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Ganador Text.text"), "YOU WIN");
    EXPECT_EQ(run("get /Player3 LogicaJugador.aGanado"), "true");
    const int kills = std::stoi(run("get /Player3 LogicaJugador.CantidadMuertes"));
    EXPECT_GE(kills, 8);
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Muertes Text.text"), "Deaths: " + std::to_string(kills));
}

}  // namespace
}  // namespace horda::test
