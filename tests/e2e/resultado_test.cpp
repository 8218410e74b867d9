// Level 1's result panel, pause panel and adverts, played through the console: the loss
// offers no next level but a retry, a result cannot be unfrozen by the pause menu, the
// double reward goes through its advert and its pending coins arrive once whichever way the
// panel is left, a coin advert that ends in a level still pays, and the game's sounds stand
// still under the pause panel and an advert.
#include <functional>
#include <string>
#include <vector>

#include "game/ads/Anuncio.h"
#include "game/player/LogicaJugador.h"
#include "platform/ads/StandInAdService.h"
#include "platform/audio/AudioSource.h"
#include "tests/e2e/JuegoPorConsola.h"
#include "tests/game/flow/SavedProgress.h"

namespace horda::test {
namespace {

class Resultado : public JuegoPorConsola {
protected:
    void nivel() {
        run("load Nivel1");
        run("frames 2");
    }
    float escala() { return tw->world().time().scale(); }
    bool activo(const std::string& path) { return run("active " + path) == "true"; }
    int monedas() { return std::stoi(run("static ControlJuego.Monedas")); }
    // Kills up to the level's total (8: the level's own carrier) and waits for the panel.
    void ganar() {
        run("set /Player3 LogicaJugador.CantidadMuertes 8");
        for (int i = 0; i < 20 && !activo("/HUD/Resultado"); ++i) run("frames 30");
        ASSERT_TRUE(activo("/HUD/Resultado"));
    }
    // The interstitial of the outcome comes a moment after the panel; skip it.
    void saltar_interstitial() {
        run("wait " + std::to_string(LogicaJugador::kAnuncioTrasResultado + 0.1f));
        ASSERT_EQ(run("ad").rfind("showing AnuncioInter", 0), 0u) << run("ad");
        run("ad skipped");
        run("frames 2");
    }
    bool suena(const std::string& path) { return tw->get<AudioSource>(path)->is_playing(); }
    // Level 1 opened from the menu, as a player gets there (the menu's carrier, its save).
    void nivel_desde_menu() {
        run("load MainMenu");
        run("frames 1");
        run("load Nivel1");
        run("frames 2");
    }
    // A frame or two for an asynchronous load to land, then until `escena` is up and its
    // level (if it is one) has started.
    void hasta_escena(const std::string& escena) {
        const auto llegada = [&] {
            return run("scene") == escena && (escena == "MainMenu" || !activo("/HUD/Resultado"));
        };
        for (int i = 0; i < 20 && !llegada(); ++i) run("frames 1");
        ASSERT_EQ(run("scene"), escena);
        run("frames 2");
    }
};

// The pending coins of a doubled reward reach the player exactly once, whichever way the
// result panel is left: to the menu, on to the next level, retrying, through the pause's
// menu, or by quitting the game there.
TEST_F(Resultado, PendingCoinsOfADoubledRewardArriveOnceWhicheverWayThePanelIsLeft) {
    struct Salida {
        const char* nombre;
        bool gana;
        std::function<void()> salir;  // leaves the panel and ends in the menu
    };
    const auto al_menu = [this] {
        run("call /Pausa PAUSA.volverMenu");
        hasta_escena("MainMenu");
    };
    const std::vector<Salida> salidas = {
        {"BACK after a win", true,
         [&] {
             run("click /HUD/Resultado/Panel/Volver");
             hasta_escena("MainMenu");
         }},
        {"BACK after a loss", false,
         [&] {
             run("click /HUD/Resultado/Panel/Volver");
             hasta_escena("MainMenu");
         }},
        {"NEXT LEVEL", true,
         [&] {
             run("click /HUD/Resultado/Panel/Siguiente");
             hasta_escena("Nivel1");
             EXPECT_EQ(run("get /Datos Datos.moned"), "0");
             al_menu();
         }},
        {"RETRY", false,
         [&] {
             run("click /HUD/Resultado/Panel/Reintentar");
             hasta_escena("Nivel1");
             EXPECT_EQ(run("get /Datos Datos.moned"), "0");
             al_menu();
         }},
        {"the pause's menu", true, al_menu},
        {"the pause's restart", true,
         [&] {
             run("call /Pausa PAUSA.reiniciarJuego");
             hasta_escena("Nivel1");
             al_menu();
         }},
        {"quitting", true,
         [&] {
             tw->world().app_quitting();
             new_run();
             run("load MainMenu");
             run("frames 1");
         }},
    };
    for (const Salida& s : salidas) {
        SCOPED_TRACE(s.nombre);
        new_run();
        nivel_desde_menu();
        if (s.gana) {
            run("set /Player3 LogicaJugador.CantidadMuertes " +
                run("get /GeneradorZombies EnemigosGenerador.Total"));
            for (int i = 0; i < 20 && !activo("/HUD/Resultado"); ++i) run("frames 30");
        } else {
            run("call /Player3 LogicaJugador.GameOver");
        }
        ASSERT_TRUE(activo("/HUD/Resultado"));
        saltar_interstitial();
        const int premio = std::stoi(run("text /HUD/Resultado/Panel/Monedas/Texto"));
        run("click /HUD/Resultado/Panel/Duplicar");
        run("frames 1");
        run("ad finished");
        run("frames 2");
        ASSERT_EQ(run("get /Datos Datos.moned"), std::to_string(premio));
        const int antes = monedas();

        s.salir();
        ASSERT_EQ(run("scene"), "MainMenu");
        EXPECT_EQ(monedas(), antes + premio);
        EXPECT_EQ(run("text /UI/Cabecera/Monedas/Valor"), std::to_string(antes + premio));
        run("frames 1");
        EXPECT_EQ(read_saved_progress(file_path()).monedas, antes + premio);
        // Another arrival in the menu pays nothing more.
        run("load MainMenu");
        run("frames 1");
        EXPECT_EQ(monedas(), antes + premio);
        EXPECT_EQ(tw->errors(), "");
    }
}

TEST_F(Resultado, RetryAfterALossPlaysTheSameEpisodeWithTheSameQuantity) {
    nivel_desde_menu();
    run("call /Datos Datos.elegirEpisodio 2");
    run("call /Datos Datos.ElegirCantidar 4");
    run("load Nivel1");
    run("frames 2");
    ASSERT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total"), "16");
    run("set /Player3 LogicaJugador.CantidadMuertes 5");
    run("call /Player3 LogicaJugador.GameOver");
    EXPECT_TRUE(activo("/HUD/Resultado/Panel/Reintentar"));
    EXPECT_FALSE(activo("/HUD/Resultado/Panel/Siguiente"));
    const int pagadas = monedas();
    // The loss's interstitial comes as before.
    saltar_interstitial();

    run("click /HUD/Resultado/Panel/Reintentar");
    hasta_escena("Nivel1");
    EXPECT_FALSE(activo("/HUD/Resultado"));
    EXPECT_EQ(escala(), 1.0f);
    EXPECT_EQ(run("get /Player3 LogicaJugador.CantidadMuertes"), "0");
    EXPECT_EQ(run("get /Datos Datos.Episodio"), "2");
    EXPECT_EQ(run("get /Datos Datos.Cantidad"), "4");
    EXPECT_EQ(run("get /GeneradorZombies EnemigosGenerador.Total"), "16");
    EXPECT_EQ(run("static ControlJuego.nivelesDesbloqueados"), "0");
    EXPECT_EQ(monedas(), pagadas);  // the loss paid its 400 once

    // A win offers the next level, not a retry; a retry called anyway does nothing.
    run("set /Player3 LogicaJugador.CantidadMuertes 16");
    for (int i = 0; i < 20 && !activo("/HUD/Resultado"); ++i) run("frames 30");
    ASSERT_TRUE(activo("/HUD/Resultado"));
    EXPECT_FALSE(activo("/HUD/Resultado/Panel/Reintentar"));
    EXPECT_TRUE(activo("/HUD/Resultado/Panel/Siguiente"));
    run("call /Player3 LogicaJugador.Reintentar");
    run("frames 3");
    EXPECT_TRUE(activo("/HUD/Resultado"));
    EXPECT_EQ(tw->errors(), "");
}

TEST_F(Resultado, OnlyAWinOffersTheNextLevel) {
    nivel();
    run("call /Player3 LogicaJugador.GameOver");
    EXPECT_TRUE(activo("/HUD/Resultado"));
    EXPECT_FALSE(activo("/HUD/Resultado/Panel/Siguiente"));
    EXPECT_FALSE(console->execute("click /HUD/Resultado/Panel/Siguiente").ok);
    EXPECT_TRUE(activo("/HUD/Resultado/Panel/Volver"));

    nivel();
    ganar();
    EXPECT_TRUE(activo("/HUD/Resultado/Panel/Siguiente"));
}

TEST_F(Resultado, AWinCountedAsThePlayerPausesStaysAWin) {
    nivel();
    // The last kill and the pause in one frame: the pause holds, no slow motion under it.
    run("set /Player3 LogicaJugador.CantidadMuertes 8");
    run("call /Pausa PAUSA.ActivarPausa");
    run("frames 150");
    EXPECT_EQ(escala(), 0.0f);
    EXPECT_FALSE(activo("/HUD/Resultado"));
    EXPECT_TRUE(activo("/HUD/PanelPausa"));

    run("click /HUD/PanelPausa/Continuar");
    for (int i = 0; i < 10 && !activo("/HUD/Resultado"); ++i) run("frames 10");
    ASSERT_TRUE(activo("/HUD/Resultado"));
    ASSERT_EQ(run("get /Player3 LogicaJugador.aGanado"), "true");
    const int ganadas = monedas();

    // With the result up, Esc, the pause button and resume change nothing.
    run("key escape down");
    run("frames 1");
    run("key escape up");
    run("call /Pausa PAUSA.ActivarPausa");
    EXPECT_FALSE(activo("/HUD/PanelPausa"));
    run("call /Pausa PAUSA.DesactivarPausa");
    EXPECT_EQ(escala(), 0.0f);
    run("wait 200");  // longer than the countdown: it stays frozen
    EXPECT_EQ(run("get /Player3 LogicaJugador.aGanado"), "true");
    EXPECT_EQ(monedas(), ganadas);
}

TEST_F(Resultado, AResultThatOpensOverThePausePanelClosesIt) {
    nivel();
    run("call /Pausa PAUSA.ActivarPausa");
    ASSERT_TRUE(activo("/HUD/PanelPausa"));
    run("call /Player3 LogicaJugador.GameOver");
    EXPECT_TRUE(activo("/HUD/Resultado"));
    EXPECT_FALSE(activo("/HUD/PanelPausa"));
    run("call /Pausa PAUSA.DesactivarPausa");
    EXPECT_EQ(escala(), 0.0f);
}

TEST_F(Resultado, DoubleRewardPaysWhenItsAdvertFinishesAndOnlyThen) {
    nivel();
    ganar();
    saltar_interstitial();
    const std::string coins = "/HUD/Resultado/Panel/Monedas/Texto";
    ASSERT_EQ(run("text " + coins), "400");  // 8 kills at once: the first tier

    for (const char* final : {"skipped", "failed"}) {
        SCOPED_TRACE(final);
        run("click /HUD/Resultado/Panel/Duplicar");
        run("frames 1");
        EXPECT_EQ(run("ad").rfind("showing DuplicarRe", 0), 0u) << run("ad");
        EXPECT_EQ(run("text " + coins), "400");  // nothing before the advert ends
        run(std::string("ad ") + final);
        run("frames 2");
        EXPECT_EQ(run("text " + coins), "400");
        EXPECT_EQ(run("get /Datos Datos.moned"), "0");
        EXPECT_EQ(run("get /HUD/Resultado/Panel/Duplicar Button.interactable"), "true");
    }
    const int antes = monedas();
    run("click /HUD/Resultado/Panel/Duplicar");
    run("frames 1");
    run("ad finished");
    run("frames 2");
    EXPECT_EQ(run("text " + coins), "800");
    EXPECT_EQ(run("get /Datos Datos.moned"), "400");  // paid on the way to the menu
    EXPECT_EQ(monedas(), antes);
    EXPECT_EQ(run("get /HUD/Resultado/Panel/Duplicar Button.interactable"), "false");
}

TEST_F(Resultado, ACoinAdvertThatEndsInTheLevelStillPaysOnce) {
    run("load MainMenu");
    run("frames 1");
    run("click /UI/Principal/Jugar");
    run("click /UI/Escenarios/Paginas/Pagina1/Tarjeta");
    run("frames 1");
    // Two fingers lift in one frame: "+1000" and the first episode.
    run("click /UI/Cabecera/Anuncio");
    run("click /UI/Nivel1/Episodios/E1");
    for (int i = 0; i < 20 && run("scene") != "Nivel1"; ++i) run("frames 1");
    ASSERT_EQ(run("scene"), "Nivel1");
    ASSERT_EQ(run("ad").rfind("showing Monedas", 0), 0u) << run("ad");
    run("frames 1");
    EXPECT_FALSE(suena("/Player3"));  // the level's sounds wait for the advert too
    run("wait 6");                    // the advert plays to its end in the level
    EXPECT_EQ(run("ad"), "idle");
    EXPECT_TRUE(suena("/Player3"));
    EXPECT_EQ(monedas(), 1000);
    run("frames 1");
    EXPECT_EQ(read_saved_progress(file_path()).monedas, 1000);  // saved at once
    // Another end of that advert pays nothing more.
    tw->get<Anuncio>("/Anuncio")->on_ads_finish("Monedas", ShowResult::Finished);
    EXPECT_EQ(monedas(), 1000);
}

TEST_F(Resultado, TheGamesSoundsStandStillUnderThePausePanelAndAnAdvert) {
    nivel();
    const std::string fuente = "/Player3";  // its groan loops all level long
    ASSERT_TRUE(suena(fuente));
    run("click /HUD/BotonPausa");
    run("frames 1");
    EXPECT_FALSE(suena(fuente));
    run("click /HUD/PanelPausa/Continuar");
    run("frames 1");
    EXPECT_TRUE(suena(fuente));

    run("call /Anuncio Anuncio.MostrarVideoNormal");
    run("frames 1");
    EXPECT_EQ(run("text /AdvertOverlay/Panel/Frame/Placement"), "Thanks for playing");
    EXPECT_FALSE(suena(fuente));
    run("ad finished");
    run("frames 2");
    EXPECT_TRUE(suena(fuente));
}

}  // namespace
}  // namespace horda::test
