// Back (Esc, the gamepad's back) closes the topmost screen first: in a level the settings
// screen, then the pause; in the main menu the settings screen. A pause never opens on the
// settings screen left open the time before.
#include <string>

#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

class Atras : public JuegoPorConsola {
protected:
    void tecla(const std::string& nombre) {
        run("key \"" + nombre + "\" down");
        run("frames 1");
        run("key \"" + nombre + "\" up");
        run("frames 1");
    }
};

TEST_F(Atras, BackInThePauseClosesTheSettingsScreenFirstThenThePause) {
    for (const std::string atras : {"escape", "gamepad back"}) {
        SCOPED_TRACE(atras);
        run("load Nivel1");
        run("frames 5");
        ajustes_en_pausa();
        ASSERT_EQ(run("active /HUD/PanelPausa/Ajustes"), "true");

        tecla(atras);
        EXPECT_EQ(run("active /HUD/PanelPausa/Ajustes"), "false");
        EXPECT_EQ(run("active /HUD/PanelPausa"), "true") << "the pause stays while a screen over it closes";
        EXPECT_FLOAT_EQ(tw->world().time().scale(), 0.0f);

        tecla(atras);
        EXPECT_EQ(run("active /HUD/PanelPausa"), "false");
        EXPECT_FLOAT_EQ(tw->world().time().scale(), 1.0f);
    }
}

// Closed some other way (RESUME is under the screen, but a script or a lost focus may
// resume), the settings screen is not open at the next pause.
TEST_F(Atras, APauseOpensWithoutTheSettingsScreenOfTheLastPause) {
    run("load Nivel1");
    run("frames 5");
    ajustes_en_pausa();
    run("call /Pausa PAUSA.DesactivarPausa");
    run("frames 2");
    run("key escape down");
    run("frames 1");
    EXPECT_EQ(run("active /HUD/PanelPausa"), "true");
    EXPECT_EQ(run("active /HUD/PanelPausa/Ajustes"), "false");
}

// On the CONTROLS page waiting for a control, back belongs to the page: Escape stops the
// wait and the gamepad's back is bound; the screen stays open, and the next back closes it.
TEST_F(Atras, BackWhileTheControlsPageWaitsIsThePages) {
    const std::string controles = "/HUD/PanelPausa/Ajustes/Marco/Controles";
    for (const std::string atras : {"escape", "gamepad back"}) {
        SCOPED_TRACE(atras);
        run("load Nivel1");
        run("frames 5");
        ajustes_en_pausa("Controles");
        run("click " + controles + (atras == "escape" ? "/Fila0/Tecla" : "/Fila0/Mando"));
        run("frames 1");
        tecla(atras);
        EXPECT_EQ(run("active /HUD/PanelPausa/Ajustes"), "true");
        EXPECT_EQ(run("active /HUD/PanelPausa"), "true");
        tecla(atras);
        EXPECT_EQ(run("active /HUD/PanelPausa/Ajustes"), "false");
        EXPECT_EQ(run("active /HUD/PanelPausa"), "true");
    }
}

TEST_F(Atras, BackInTheMenuClosesTheSettingsScreen) {
    run("load MainMenu");
    run("click /UI/Principal/Ajustes");
    run("frames 1");
    ASSERT_EQ(run("active /UI/Ajustes"), "true");
    tecla("escape");
    EXPECT_EQ(run("active /UI/Ajustes"), "false");
    EXPECT_EQ(run("active /UI/Principal"), "true");
    EXPECT_EQ(tw->errors(), "");
}

}  // namespace
}  // namespace horda::test
