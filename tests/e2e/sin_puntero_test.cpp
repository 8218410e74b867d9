// The whole game without pointing, as a player with only a keyboard (or only a gamepad,
// through the console's `pad`) plays it: the main menu, one settings change, a level and an
// episode, the episode won (the bot fights), the result panel and back to the menu, a weapon
// bought in the shop, and back out of it. Every press goes through the focus; nothing is
// clicked.
#include <string>

#include "game/settings/AlmacenAjustes.h"
#include "platform/ui/UiSystem.h"
#include "tests/e2e/JuegoPorConsola.h"
#include "tests/game/flow/SavedProgress.h"

namespace horda::test {
namespace {

// How one kind of input presses each thing.
struct Mandos {
    const char* nombre;
    std::string (*pulsar)(const std::string& que);  // the console's command for "down"/"up"
    const char *arriba, *abajo, *izquierda, *derecha, *aceptar, *atras, *pausa;
};

std::string tecla(const std::string& que) { return "key " + que; }
std::string boton(const std::string& que) { return "pad " + que; }

const Mandos kTeclado{"keyboard", tecla, "up", "down", "left", "right", "return", "escape", "escape"};
const Mandos kMando{"gamepad", boton, "dpup", "dpdown", "dpleft", "dpright", "a", "b", "start"};

class SinPuntero : public JuegoPorConsola, public ::testing::WithParamInterface<Mandos> {
protected:
    const Mandos& m() const { return GetParam(); }
    void pulsar(const char* que) {
        run(m().pulsar(std::string(que) + " down"));
        run("frames 1");
        run(m().pulsar(std::string(que) + " up"));
        run("frames 1");
    }
    std::string foco() { return run("focus"); }
    // Presses `que` until the focus is on `destino` (a few presses at most).
    void hasta(const char* que, const std::string& destino) {
        for (int i = 0; i < 8 && foco() != destino; ++i) pulsar(que);
        ASSERT_EQ(foco(), destino) << "by " << que;
    }
    void until_scene(const std::string& name) {
        for (int i = 0; i < 20 && run("scene") != name; ++i) run("frames 30");
        ASSERT_EQ(run("scene"), name);
        run("frames 2");
    }
};

TEST_P(SinPuntero, FromTheMenuToAWonEpisodeAndBackWithoutPointing) {
    const std::string monedas = "/UI/Cabecera/Monedas/Valor";
    run("load MainMenu");
    run("frames 2");
    EXPECT_EQ(foco(), "/UI/Principal/Jugar");

    // The settings: music one step down.
    hasta(m().arriba, "/UI/Cabecera/Anuncio");
    EXPECT_TRUE(tw->world().system<UiSystem>()->focus_shown());
    hasta(m().izquierda, "/UI/Principal/Ajustes");
    pulsar(m().aceptar);
    EXPECT_EQ(run("active /UI/Ajustes"), "true");
    EXPECT_EQ(foco(), "/UI/Ajustes/Marco/PestanaGeneral");
    pulsar(m().abajo);
    EXPECT_EQ(foco(), "/UI/Ajustes/Marco/General/Musica/volumen_musica");
    const float musica = AlmacenAjustes::of(tw->world()).ajustes().volumen_musica;
    pulsar(m().izquierda);
    EXPECT_LT(AlmacenAjustes::of(tw->world()).ajustes().volumen_musica, musica);
    EXPECT_EQ(foco(), "/UI/Ajustes/Marco/General/Musica/volumen_musica");
    pulsar(m().atras);
    EXPECT_EQ(run("active /UI/Ajustes"), "false");
    EXPECT_EQ(foco(), "/UI/Principal/Ajustes") << "back where it was";

    // PLAY, level 1's card, its first episode.
    hasta(m().abajo, "/UI/Principal/Jugar");
    pulsar(m().aceptar);
    EXPECT_EQ(foco(), "/UI/Escenarios/Paginas/Pagina1/Tarjeta");
    pulsar(m().aceptar);
    EXPECT_EQ(foco(), "/UI/Nivel1/Episodios/E1") << "the marked episode, the only one open";
    pulsar(m().aceptar);
    until_scene("Nivel1");
    EXPECT_EQ(foco(), "null") << "no focus in play";

    // A pause and back to the game.
    pulsar(m().pausa);
    EXPECT_EQ(run("active /HUD/PanelPausa"), "true");
    EXPECT_EQ(foco(), "/HUD/PanelPausa/Continuar");
    pulsar(m().aceptar);
    EXPECT_EQ(run("active /HUD/PanelPausa"), "false");

    run("set /Player3 BotJugador.activo true");
    for (int i = 0; i < 330 && run("active /HUD/Resultado") != "true"; ++i) run("frames 30");
    ASSERT_EQ(run("get /Player3 LogicaJugador.aGanado"), "true");
    // The interstitial advert comes over the result and holds the focus while it shows (it
    // ends by itself in a headless run).
    bool anuncio = false;
    for (int i = 0; i < 40 && !(anuncio && run("ad") == "idle"); ++i) {
        run("wait 0.5");
        if (run("ad") == "idle") continue;
        anuncio = true;
        EXPECT_EQ(foco().rfind("/AdvertOverlay/Panel/", 0), 0u) << foco();
    }
    EXPECT_TRUE(anuncio);
    EXPECT_EQ(foco(), "/HUD/Resultado/Panel/Siguiente") << "NEXT LEVEL after a win";
    hasta(m().abajo, "/HUD/Resultado/Panel/Volver");
    pulsar(m().aceptar);
    until_scene("MainMenu");
    EXPECT_EQ(run("static ControlJuego.nivelesDesbloqueados"), "1");
    EXPECT_EQ(run("get " + monedas + " Text.text"), "3000");

    // The shop: the AK-47 for 2500, then back out by its back button.
    EXPECT_EQ(foco(), "/UI/Principal/Jugar");
    pulsar(m().abajo);
    EXPECT_EQ(foco(), "/UI/Principal/Tienda");
    pulsar(m().aceptar);
    EXPECT_EQ(foco(), "/UI/Tienda/Fichas/Ficha1/Comprar");
    pulsar(m().aceptar);
    EXPECT_EQ(run("get " + monedas + " Text.text"), "500");
    EXPECT_EQ(run("active /UI/Tienda/Fichas/Ficha1/Comprar"), "false");
    EXPECT_NE(foco(), "/UI/Tienda/Fichas/Ficha1/Comprar");
    EXPECT_EQ(read_saved_progress(file_path()).ArmasCompradas.value_or(std::vector<int32_t>{0}).at(0), 1);
    hasta(m().arriba, "/UI/Cabecera/Anuncio");  // the header's belongs to the shop too
    hasta(m().izquierda, "/UI/Tienda/Volver");
    pulsar(m().aceptar);
    EXPECT_EQ(run("active /UI/Tienda"), "false");
    EXPECT_EQ(foco(), "/UI/Principal/Jugar");
    // The level's episode 2 is now the marked one.
    pulsar(m().aceptar);
    pulsar(m().aceptar);
    EXPECT_EQ(foco(), "/UI/Nivel1/Episodios/E2");
}

// The CONTROLS page by gamepad alone: A on a slot waits for a button, the next button
// pressed binds (A does not press the slot again), the gamepad's back cancels a wait, and
// B closes the screen.
class ControlesSinPuntero : public JuegoPorConsola {};

TEST_F(ControlesSinPuntero, TheControlsPageRebindsByGamepadAlone) {
    auto pulsar = [&](const std::string& b) {
        run("pad " + b + " down");
        run("frames 1");
        run("pad " + b + " up");
        run("frames 1");
    };
    auto hasta = [&](const std::string& b, const std::string& destino) {
        for (int i = 0; i < 8 && run("focus") != destino; ++i) pulsar(b);
        ASSERT_EQ(run("focus"), destino) << "by " << b;
    };
    const std::string pagina = "/UI/Ajustes/Marco/Controles/";
    run("load MainMenu");
    run("frames 2");
    hasta("dpup", "/UI/Cabecera/Anuncio");
    hasta("dpleft", "/UI/Principal/Ajustes");
    pulsar("a");
    hasta("dpright", "/UI/Ajustes/Marco/PestanaControles");
    pulsar("a");
    EXPECT_EQ(run("active " + pagina.substr(0, pagina.size() - 1)), "true");
    hasta("dpdown", pagina + "Fila0/Mando");
    EXPECT_EQ(run("text " + pagina + "Fila0/Etiqueta"), "FIRE");
    pulsar("a");
    EXPECT_EQ(run("text " + pagina + "Mensaje"), "PRESS A BUTTON FOR FIRE (BACK: CANCEL)");
    pulsar("x");
    EXPECT_EQ(run("text " + pagina + "Fila0/Mando/Texto"), "PAD X");
    EXPECT_EQ(run("text " + pagina + "Mensaje"), "PAD X IS FIRE, RELOAD IS PAD RT");
    EXPECT_EQ(run("focus"), pagina + "Fila0/Mando");
    pulsar("a");
    pulsar("back");  // cancels the wait, and only that
    EXPECT_EQ(run("text " + pagina + "Mensaje"), "");
    EXPECT_EQ(run("text " + pagina + "Fila0/Mando/Texto"), "PAD X");
    EXPECT_EQ(run("active /UI/Ajustes"), "true");
    pulsar("b");
    EXPECT_EQ(run("active /UI/Ajustes"), "false");
    EXPECT_EQ(run("focus"), "/UI/Principal/Ajustes");
}

INSTANTIATE_TEST_SUITE_P(Mandos, SinPuntero, ::testing::Values(kTeclado, kMando),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace horda::test
