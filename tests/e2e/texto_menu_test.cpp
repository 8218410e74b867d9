// The menu text size at its largest (1.5x) on a desktop window, a notched phone and a 4:3
// tablet: every text of every menu page, of the settings screen and of the level's panels
// stays inside its rectangle and its button, and texts that have room do grow. The quality
// row of the settings sets the renderer's preset at once.
#include <ostream>
#include <string>
#include <vector>

#include "game/settings/AlmacenAjustes.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

// One screen to test. `nombre` also ends up in the test's name, where GoogleTest accepts only
// letters, digits and underscores, and it must be unique in the table.
struct Pantalla {
    const char* nombre;
    int ancho, alto;
    SafeInsets seguro;
};

// GoogleTest finds this by argument lookup and prints the screen's name for the parameter instead
// of its raw bytes.
void PrintTo(const Pantalla& p, std::ostream* os) { *os << p.nombre; }

const Pantalla kPantallas[] = {
    {"1280x720", 1280, 720, {}},
    {"2340x1080_muesca", 2340, 1080, {110, 0, 0, 0}},
    {"2048x1536", 2048, 1536, {}},
};

class TextoMenuGrande : public JuegoPorConsola, public ::testing::WithParamInterface<Pantalla> {
protected:
    // Runs before the test body loads a scene, so the menu and the level both load with this
    // screen and text size already set. The settings are copied, changed in one field and handed
    // back whole, which keeps the other fields as they were.
    void SetUp() override {
        AppServices& app = tw->world().app();
        app.safe_insets = GetParam().seguro;
        app.set_screen(GetParam().ancho, GetParam().alto);
        AlmacenAjustes& almacen = AlmacenAjustes::of(tw->world());
        Ajustes a = almacen.ajustes();
        a.tamano_texto_menu = 1.5f;
        almacen.cambiar(a);
    }
    // Every shown text below `root`: inside its rectangle across, and inside its button.
    void textos_caben(const std::string& root) {
        SCOPED_TRACE(root);
        run("frames 2");
        // Counts the texts checked. Without it a panel that never opened would pass, because
        // `walk` leaves an inactive object at once and checks nothing.
        int vistos = 0;
        walk(*tw->find(root), nullptr, vistos);
        EXPECT_GT(vistos, 0);
    }
    // Depth-first over the active objects. `boton` is passed by value, so a button applies to
    // itself and what lies below it but not to its siblings, and a nested button replaces the
    // outer one. The checks are EXPECTs, so one run reports each text that overflows.
    void walk(SceneObject& o, const RectTransform* boton, int& vistos) {
        if (!o.active_in_hierarchy()) return;
        if (o.get_component<Button>()) boton = o.get_component<RectTransform>();
        const Text* t = o.get_component<Text>();
        const RectTransform* rt = o.get_component<RectTransform>();
        if (t && rt && !t->text.empty()) {
            ++vistos;
            const Vec2 m = measure_text(t->text, t->font_size);
            // Only the width is held to the text's own rectangle; the height is checked against
            // the button, so a text outside a button has no height check. The 0.5 absorbs
            // rounding.
            EXPECT_LE(m.x, rt->size().x + 0.5f) << o.path() << " \"" << t->text << "\"";
            if (boton) {
                EXPECT_LE(m.y, boton->size().y + 0.5f) << o.path();
                // The two rectangles are compared in world space because their local positions may
                // have different parents.
                const UiRect b = boton->world_rect(), r = rt->world_rect();
                EXPECT_GE(r.min.x, b.min.x - 0.5f) << o.path();
                EXPECT_LE(r.max.x, b.max.x + 0.5f) << o.path();
            }
        }
        for (const auto& c : o.children()) walk(*c, boton, vistos);
    }
    void click(const std::string& path) {
        run("click " + path);
        run("frames 1");
    }
    // Each pass walks the whole panel, so the frame and tabs are measured again along with the
    // page the tab has opened.
    void paginas_de_ajustes(const std::string& panel) {
        for (const char* p : {"General", "Video", "Hud", "Mirar", "Ayuda", "Controles"}) {
            click(panel + "/Marco/Pestana" + p);
            textos_caben(panel);
        }
    }
};

TEST_P(TextoMenuGrande, EveryMenuTextFitsItsButtonAndRoomyTextsGrow) {
    run("load MainMenu");
    textos_caben("/UI/Principal");
    // 56 * 1.5 = 84: the text must reach the full enlarged size, not one reduced to fit.
    EXPECT_FLOAT_EQ(tw->get<Text>("/UI/Principal/Jugar/Texto")->font_size, 56 * 1.5f) << "PLAY has room";
    click("/UI/Principal/Jugar");
    textos_caben("/UI/Escenarios");
    // Panels are switched by calling the controller directly. Each turn closes the level panel it
    // opened, so the next one is measured alone.
    for (int k = 1; k <= 4; ++k) {
        run("call /Menu ControladorPaneles.DesactivarPanelEscenarios");
        run("call /Menu ControladorPaneles.Escenario" + std::to_string(k));
        textos_caben("/UI/Nivel" + std::to_string(k));
        run("call /Menu ControladorPaneles.DesactivarPanelNiveles");
    }
    run("call /Menu ControladorPaneles.ActivarPanelMenu");
    click("/UI/Principal/Tienda");
    textos_caben("/UI/Tienda");
    run("call /Menu ControladorPaneles.ActivarPanelMenu");
    click("/UI/Principal/Creditos");
    textos_caben("/UI/Creditos");
    click("/UI/Creditos/Marco/Cerrar");
    click("/UI/Principal/Salir");
    textos_caben("/UI/Salir");
    click("/UI/Salir/Marco/No");
    click("/UI/Principal/Ajustes");
    paginas_de_ajustes("/UI/Ajustes");
    textos_caben("/UI/Cabecera");

    // Nothing sets the text size again here, so the level's panels are tested with the value the
    // settings store kept across the load.
    run("load Nivel1");
    run("frames 3");
    click("/HUD/BotonPausa");
    textos_caben("/HUD/PanelPausa");
    click("/HUD/PanelPausa/BotonAjustes");
    paginas_de_ajustes("/HUD/PanelPausa/Ajustes");
    // The page loop ended on Controles, so the Hud tab must be opened again before its edit button
    // can be clicked.
    click("/HUD/PanelPausa/Ajustes/Marco/PestanaHud");
    click("/HUD/PanelPausa/Ajustes/Marco/Hud/Disposicion/EditarHUD/Boton");
    textos_caben("/HUD/EditorHUD");
    // Closes the editor, the settings and the pause panel from the inside out, so the level is
    // running again when the win is called.
    click("/HUD/EditorHUD/Barra/Listo");
    click("/HUD/PanelPausa/Ajustes/Marco/Cerrar");
    click("/HUD/PanelPausa/Continuar");
    run("call /Player3 LogicaJugador.GameWin");
    run("wait 8");
    textos_caben("/HUD/Resultado");
}

INSTANTIATE_TEST_SUITE_P(Menus, TextoMenuGrande, ::testing::ValuesIn(kPantallas),
                         [](const ::testing::TestParamInfo<Pantalla>& i) {
                             return std::string(i.param.nombre);
                         });

// GENERAL's MENU TEXT row changes the menu's texts at once; QUALITY on the VIDEO page sets
// the renderer's preset at once (MEDIUM, a phone's, until the player chooses).
class AjustesDeVideo : public JuegoPorConsola {};

TEST_F(AjustesDeVideo, TheMenuTextAndQualityRowsApplyAtOnce) {
    const std::string panel = "/UI/Ajustes/Marco";
    run("load MainMenu");
    run("click /UI/Principal/Ajustes");
    run("frames 2");
    RenderSystem* render = tw->world().system<RenderSystem>();
    EXPECT_EQ(render->quality(), RenderQuality::Medium);
    // Taken before any press, as the base for the ratio below: two steps of 0.1 from 1.0x give
    // 1.2x.
    const float jugar = tw->get<Text>("/UI/Principal/Jugar/Texto")->font_size;
    for (int i = 0; i < 2; ++i) {
        run("click " + panel + "/General/TextoMenu/tamano_texto_menu/Mas");
        run("frames 1");
    }
    run("frames 1");
    EXPECT_EQ(run("text " + panel + "/General/TextoMenu/tamano_texto_menu/Valor"), "1.2x");
    EXPECT_NEAR(tw->get<Text>("/UI/Principal/Jugar/Texto")->font_size, 1.2f * jugar, 0.01f);

    run("click " + panel + "/PestanaVideo");
    run("frames 1");
    EXPECT_EQ(run("text " + panel + "/Video/Calidad/calidad/Valor"), "MEDIUM");
    run("click " + panel + "/Video/Calidad/calidad/Menos");
    run("frames 1");
    EXPECT_EQ(run("text " + panel + "/Video/Calidad/calidad/Valor"), "LOW");
    EXPECT_EQ(render->quality(), RenderQuality::Low);
    // From LOW, two presses reach HIGH. The third must leave it there, so a row that wrapped round
    // to LOW would fail.
    for (int i = 0; i < 3; ++i) {
        run("click " + panel + "/Video/Calidad/calidad/Mas");
        run("frames 1");
    }
    EXPECT_EQ(run("text " + panel + "/Video/Calidad/calidad/Valor"), "HIGH");
    EXPECT_EQ(render->quality(), RenderQuality::High);
}

}  // namespace
}  // namespace horda::test
