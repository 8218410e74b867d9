// The HUD layout editor played through the console: opened from the HUD page of the
// settings in the pause, a finger (or the mouse) drags a control, two fingers pinch it,
// "-" and "+" size it, RESET gives the level's layout back; the layout is saved per screen
// shape in ajustes.json and applied to the level's HUD; every control stays in the safe
// area, large enough, and off the others; left-handed mirrors the layout.
#include <string>

#include "game/player/AjustesHUD.h"
#include "game/player/EditorHUD.h"
#include "game/settings/AlmacenAjustes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

const std::string kEditor = "/HUD/EditorHUD";
const std::string kAjustes = "/HUD/PanelPausa/Ajustes";

class DisposicionHUD : public JuegoPorConsola {
protected:
    void pantalla(int w, int h, SafeInsets insets = {}) {
        AppServices& app = tw->world().app();
        app.safe_insets = insets;
        app.set_screen(w, h);
    }
    void nivel() {
        run("load Nivel1");
        run("frames 5");
    }
    void abrir_editor() {
        ajustes_en_pausa("Hud");
        run("click " + kAjustes + "/Marco/Hud/Disposicion/EditarHUD/Boton");
        run("frames 2");
        ASSERT_EQ(run("active " + kEditor), "true");
    }
    void cerrar_editor() {
        run("click " + kEditor + "/Barra/Listo");
        run("frames 1");
    }
    // A finger from `de` to `a` in small steps (past the drag threshold), then up.
    void arrastrar(int dedo, Vec2 de, Vec2 a) {
        run("touch down " + std::to_string(dedo) + " " + xy(de));
        run("frames 1");
        for (int i = 1; i <= 8; ++i) {
            run("touch move " + std::to_string(dedo) + " " + xy(de + (a - de) * (float(i) / 8)));
            run("frames 1");
        }
        run("touch up " + std::to_string(dedo) + " " + xy(a));
        run("frames 2");
    }
    UiRect rect(const std::string& path) { return tw->get<RectTransform>(path)->world_rect(); }
    Vec2 centro(const std::string& path) { return rect(path).center(); }
    static std::string xy(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
};

// The editor opens over the live HUD (the pause panel hidden, time still frozen), a drag
// moves FIRE and DONE goes back to the settings; the place is in ajustes.json and the HUD
// of the next start shows it.
TEST_F(DisposicionHUD, ADragSurvivesARestart) {
    nivel();
    const Vec2 antes = centro("/HUD/Disparar");
    abrir_editor();
    EXPECT_EQ(run("active /HUD/PanelPausa"), "false");
    EXPECT_FLOAT_EQ(tw->world().time().scale(), 0.0f);
    arrastrar(1, antes, antes + Vec2(-300, 200));
    const Vec2 movido = centro("/HUD/Disparar");
    EXPECT_NEAR(movido.x, antes.x - 300, 2);
    EXPECT_NEAR(movido.y, antes.y + 200, 2);
    cerrar_editor();
    EXPECT_EQ(run("active " + kEditor), "false");
    EXPECT_EQ(run("active " + kAjustes), "true") << "back on the settings screen";
    EXPECT_EQ(run("active /HUD/PanelPausa"), "true");
    const auto texto = Files().read(tw->data_dir() + "/ajustes.json");
    ASSERT_TRUE(texto.has_value());
    EXPECT_NE(std::string(texto->begin(), texto->end()).find("\"Disparar\""), std::string::npos);

    new_run();
    nivel();
    EXPECT_NEAR(centro("/HUD/Disparar").x, movido.x, 2);
    EXPECT_NEAR(centro("/HUD/Disparar").y, movido.y, 2);
    EXPECT_EQ(tw->errors(), "");
}

// A layout belongs to its screen shape: a phone with a notch keeps the level's layout
// after a drag on the desktop window, its own drag stays its own, and both come back.
TEST_F(DisposicionHUD, AnotherScreenShapeKeepsItsOwnLayout) {
    pantalla(2340, 1080, {110, 0, 0, 0});
    nivel();
    const Vec2 telefono = centro("/HUD/Disparar");
    pantalla(1280, 720);
    nivel();
    const Vec2 escritorio = centro("/HUD/Disparar");
    abrir_editor();
    arrastrar(1, escritorio, escritorio + Vec2(-200, 300));
    cerrar_editor();

    pantalla(2340, 1080, {110, 0, 0, 0});
    nivel();
    EXPECT_NEAR(centro("/HUD/Disparar").x, telefono.x, 2) << "the phone keeps the level's layout";
    abrir_editor();
    arrastrar(1, telefono, telefono + Vec2(-100, -60));
    cerrar_editor();

    pantalla(1280, 720);
    nivel();
    EXPECT_NEAR(centro("/HUD/Disparar").x, escritorio.x - 200, 2);
    EXPECT_NEAR(centro("/HUD/Disparar").y, escritorio.y + 300, 2);
    pantalla(2340, 1080, {110, 0, 0, 0});
    nivel();
    EXPECT_NEAR(centro("/HUD/Disparar").x, telefono.x - 100, 2);
    EXPECT_NEAR(centro("/HUD/Disparar").y, telefono.y - 60, 2);
}

// A layout the file holds badly gives the level's layout with a log line, and the rest of
// the file still loads.
TEST_F(DisposicionHUD, ALayoutFromABadFileGivesTheDefault) {
    nivel();
    const Vec2 por_defecto = centro("/HUD/Disparar");
    const std::string forma = DisposicionesHUD::forma(tw->world().app());
    const std::string bien = R"({"x": 0.5, "y": 0.5, "escala": 1})";
    const struct {
        const char* caso;
        std::string disposicion;
    } casos[] = {
        {"not an object", R"("arriba")"},
        {"a shape that is no object", "{\"" + forma + "\": 3}"},
        {"a number as text", "{\"" + forma + R"(": {"Disparar": {"x": "0.5", "y": 0.5, "escala": 1}}})"},
        {"off the screen", "{\"" + forma + R"(": {"Disparar": {"x": 1.5, "y": 0.5, "escala": 1}}})"},
        {"too small", "{\"" + forma + R"(": {"Disparar": {"x": 0.5, "y": 0.5, "escala": 0.1}}})"},
        {"a key too many", "{\"" + forma + R"(": {"Disparar": {"x": 0.5, "y": 0.5, "escala": 1, "z": 0}}})"},
        {"one good and one bad control",
         "{\"" + forma + "\": {\"Apuntar\": " + bien + R"(, "Disparar": {"x": 0.5, "y": -1, "escala": 1}}})"},
        {"two controls on one place",
         "{\"" + forma + "\": {\"Apuntar\": " + bien + ", \"Disparar\": " + bien + "}}"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string texto = "{\"volumen_musica\": 0.5, \"disposicion_hud\": " + c.disposicion + "}";
        ASSERT_EQ(Files().write_atomic(tw->data_dir() + "/ajustes.json",
                                       std::vector<unsigned char>(texto.begin(), texto.end())),
                  "");
        new_run();
        nivel();
        EXPECT_NEAR(centro("/HUD/Disparar").x, por_defecto.x, 2);
        EXPECT_NEAR(centro("/HUD/Disparar").y, por_defecto.y, 2);
        EXPECT_FLOAT_EQ(AlmacenAjustes::of(tw->world()).ajustes().volumen_musica, 0.5f);
        EXPECT_NE(tw->errors().find("disposicion"), std::string::npos) << tw->errors();
    }
}

// On a notched phone: dragged into the notch or off the screen, a control stops at the
// safe area's edge; the stick's ring stops at its zone's.
TEST_F(DisposicionHUD, ADragPastTheNotchIsClampedInsideTheSafeArea) {
    pantalla(2340, 1080, {110, 0, 0, 0});
    nivel();
    abrir_editor();
    const float w = 2340, h = 1080;
    // Each to a corner or edge no other control is near.
    const struct {
        const char* control;
        Vec2 a;
    } casos[] = {{"/HUD/Disparar", {5, h / 2}}, {"/HUD/BotonPausa", {5, h - 5}}, {"/HUD/Stick/Base", {5, 5}}};
    for (const auto& [control, a] : casos) {
        SCOPED_TRACE(control);
        arrastrar(1, centro(control), a);
        UiRect r = rect(control);
        EXPECT_GE(r.min.x, 110 - 0.5f) << "in the notch";
        EXPECT_GE(r.min.y, -0.5f);
        EXPECT_NEAR(r.min.x, 110, 1) << "at the edge, not short of it";
        arrastrar(1, r.center(), Vec2(w + 50, a.y < h / 4 ? -50 : a.y));
        r = rect(control);
        EXPECT_LE(r.max.x, w + 0.5f);
        EXPECT_LE(r.max.y, h + 0.5f);
        EXPECT_GE(r.min.y, -0.5f);
    }
    const UiRect zona = rect("/HUD/Stick");
    EXPECT_LE(rect("/HUD/Stick/Base").max.x, zona.max.x + 0.5f) << "the ring stays in its zone";
}

// Two fingers pinch the held control, "-" and "+" size the selected one, never below the
// smallest size a thumb can use; a control dropped over another stays where it was; RESET
// gives the level's layout.
TEST_F(DisposicionHUD, PinchAndHandlesResizeWithinTheRulesAndResetRestores) {
    nivel();
    const UiRect fuego = rect("/HUD/Disparar");
    abrir_editor();
    const Vec2 c = fuego.center();
    run("touch down 1 " + xy(c));
    run("frames 1");
    run("touch down 2 " + xy(c + Vec2(60, 0)));
    run("frames 1");
    for (int i = 1; i <= 6; ++i) {
        run("touch move 2 " + xy(c + Vec2(60 + 5 * i, 0)));
        run("frames 1");
    }
    run("touch up 2 " + xy(c + Vec2(90, 0)));
    run("touch up 1 " + xy(c));
    run("frames 2");
    EXPECT_NEAR(rect("/HUD/Disparar").size().x, fuego.size().x * 1.5f, 2)
        << "the fingers 1.5 times as far apart";

    for (int i = 0; i < 30; ++i) run("click " + kEditor + "/Asas/Menos");
    run("frames 1");
    const float lado = AjustesHUD::kLadoMinimo * tw->get<Canvas>("/HUD")->scale_factor();
    EXPECT_NEAR(rect("/HUD/Disparar").size().x, std::max(lado, fuego.size().x * DisposicionesHUD::kEscalaMin),
                1);

    const Vec2 recargar = centro("/HUD/Recargar");
    const Vec2 antes = centro("/HUD/Disparar");
    arrastrar(1, antes, recargar);
    const UiRect a = rect("/HUD/Disparar"), b = rect("/HUD/Recargar");
    const Vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    const float comun = std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y);
    EXPECT_LE(comun, 0.5f * std::min(a.size().x * a.size().y, b.size().x * b.size().y) + 1);
    EXPECT_EQ(b.center(), recargar) << "the other control does not move";

    run("click " + kEditor + "/Barra/Restablecer");
    run("frames 1");
    EXPECT_EQ(rect("/HUD/Disparar").center(), fuego.center());
    EXPECT_EQ(rect("/HUD/Disparar").size(), fuego.size());
}

// Left-handed mirrors the layout the player made: the moved FIRE button shows at the
// mirrored place inside the safe area, and a drag there moves it as seen.
TEST_F(DisposicionHUD, LeftHandedMirrorsTheCustomLayout) {
    pantalla(2340, 1080, {110, 0, 0, 0});
    nivel();
    abrir_editor();
    const Vec2 antes = centro("/HUD/Disparar");
    arrastrar(1, antes, antes + Vec2(-400, 300));
    const Vec2 diestro = centro("/HUD/Disparar");
    cerrar_editor();
    run("click " + kAjustes + "/Marco/Hud/Zurdo/zurdo/Boton");
    run("frames 2");
    const Vec2 zurdo = centro("/HUD/Disparar");
    EXPECT_NEAR(zurdo.x - 110, 2340 - diestro.x, 2);
    EXPECT_NEAR(zurdo.y, diestro.y, 2);

    run("click " + kAjustes + "/Marco/Hud/Disposicion/EditarHUD/Boton");
    run("frames 2");
    arrastrar(1, zurdo, zurdo + Vec2(100, -50));
    EXPECT_NEAR(centro("/HUD/Disparar").x, zurdo.x + 100, 2);
    EXPECT_NEAR(centro("/HUD/Disparar").y, zurdo.y - 50, 2);
}

}  // namespace
}  // namespace horda::test
