// Level 1's result panel, pause panel and adverts, played through the console: the loss
// offers no next level, a result cannot be unfrozen by the pause menu, the double reward
// goes through its advert, a coin advert that ends in a level still pays, and the game's
// sounds stand still under the pause panel and an advert.
#include <string>

#include "game/ads/Anuncio.h"
#include "game/player/LogicaJugador.h"
#include "platform/audio/AudioSource.h"
#include "platform/ads/StandInAdService.h"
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
};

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
    run("wait 6");  // the advert plays to its end in the level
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
