// Pictures of the settings screen's pages (also with the largest menu text), the HUD layout
// editor and level 1's HUD after a custom layout, with the real renderer offscreen, on a
// desktop window and a notched phone, written to build/shots/ for people to look at.
// Skipped where no OpenGL ES context can be made.
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "game/settings/AlmacenAjustes.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/e2e/JuegoPorConsola.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"

namespace horda::test {
namespace {

namespace fs = std::filesystem;

// One screen to photograph. The name ends each picture's file name, and muesca is the inset in
// pixels that SetUp puts on the left edge.
struct Pantalla {
    const char* nombre;
    int ancho, alto;
    float muesca;
};

// GoogleTest finds this by argument-dependent lookup and prints the screen's name for a parameter
// instead of its raw bytes.
void PrintTo(const Pantalla& p, std::ostream* os) { *os << p.nombre; }

const Pantalla kPantallas[] = {{"1280x720", 1280, 720, 0}, {"2340x1080_muesca", 2340, 1080, 110}};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one JuegoPorConsola already has.
class AjustesShots : public JuegoPorConsola, public ::testing::WithParamInterface<Pantalla> {
protected:
    void SetUp() override {
        // The base constructor made its world before the member driver_ existed. By now the video
        // driver variable is set, so the restarted app runs under it.
        new_run();  // a world that draws
        RenderSystem* render = tw->world().system<RenderSystem>();
        AppServices& app = tw->world().app();
        render->stop_gl();
        app.set_screen(GetParam().ancho, GetParam().alto);
        HORDA_REQUIRE_GL_OR_SKIP(render->start_offscreen(tw->world()));
        // The insets are a plain field, so set_screen follows with an unchanged size, the same
        // order horda_set_safe_area uses in the web page.
        app.safe_insets = {GetParam().muesca, 0, 0, 0};
        app.set_screen(GetParam().ancho, GetParam().alto);
        dir_ = fs::path(HORDA_BINARY).parent_path() / "shots";
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The console was built on the world, so it goes first. Left to the destructors, both
        // would outlive driver_, since a derived class's members are destroyed before its base's.
        console.reset();
        tw.reset();
    }
    void shot(const std::string& what) {
        run("frames 2");
        // On the first screen, the Video page with prefix "ajustes" becomes
        // ajustes_Video_1280x720.png.
        run("screenshot " + (dir_ / (what + "_" + GetParam().nombre + ".png")).string());
    }
    void paginas(const std::string& panel, const std::string& prefijo) {
        for (const char* p : {"General", "Video", "Hud", "Mirar", "Ayuda", "Controles"}) {
            run("click " + panel + "/Marco/Pestana" + p);
            run("frames 1");
            shot(prefijo + "_" + p);
        }
    }
    fs::path dir_;
    horda::test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
};

// No picture is compared with a reference; what run checks is that each console command succeeds.
TEST_P(AjustesShots, SettingsPagesTheLayoutEditorAndACustomHud) {
    run("load MainMenu");
    run("click /UI/Principal/Ajustes");
    run("frames 1");
    paginas("/UI/Ajustes", "ajustes");
    AlmacenAjustes& almacen = AlmacenAjustes::of(tw->world());
    // A copy, so edits reach the game only through cambiar. It is kept to put the text size back
    // before the level loads.
    Ajustes a = almacen.ajustes();
    a.tamano_texto_menu = 1.5f;
    almacen.cambiar(a);
    paginas("/UI/Ajustes", "ajustes_texto150");
    run("click /UI/Ajustes/Marco/Cerrar");
    shot("menu_texto150");
    run("click /UI/Principal/Jugar");
    shot("escenarios_texto150");
    run("call /Menu ControladorPaneles.DesactivarPanelEscenarios");
    run("call /Menu ControladorPaneles.Escenario1");
    shot("nivel1_episodios_texto150");
    a.tamano_texto_menu = 1;
    almacen.cambiar(a);

    run("load Nivel1");
    run("frames 5");
    ajustes_en_pausa("Hud");
    run("click /HUD/PanelPausa/Ajustes/Marco/Hud/Disposicion/EditarHUD/Boton");
    run("frames 2");
    // Fire in towards the middle, the stick a little higher and larger.
    const auto arrastrar = [&](const std::string& control, Vec2 d) {
        const Vec2 de = tw->get<RectTransform>(control)->world_rect().center();
        run("touch down 1 " + std::to_string(de.x) + " " + std::to_string(de.y));
        run("frames 1");
        for (int i = 1; i <= 6; ++i) {
            // The float division matters: i / 6 in integers would stay 0 until the last step. For
            // d = (-396, 216) each step moves (-66, 36).
            const Vec2 p = de + d * (float(i) / 6);
            run("touch move 1 " + std::to_string(p.x) + " " + std::to_string(p.y));
            run("frames 1");
        }
        run("touch up 1 " + std::to_string((de + d).x) + " " + std::to_string((de + d).y));
        run("frames 1");
    };
    // Drags are fractions of the screen's height, so both screens get the same layout change:
    // Disparar moves (-396, 216) at 720 and (-594, 324) at 1080. Positive y is up.
    const float h = float(GetParam().alto);
    arrastrar("/HUD/Disparar", Vec2(-0.55f * h, 0.3f * h));
    arrastrar("/HUD/Stick/Base", Vec2(0.05f * h, 0.12f * h));
    run("click /HUD/EditorHUD/Asas/Mas");
    run("click /HUD/EditorHUD/Asas/Mas");
    shot("editor_hud");
    run("click /HUD/EditorHUD/Barra/Listo");
    run("frames 1");
    run("click /HUD/PanelPausa/Ajustes/Marco/Cerrar");
    run("click /HUD/PanelPausa/Continuar");
    run("frames 30");
    shot("nivel1_disposicion");
}

INSTANTIATE_TEST_SUITE_P(Nivel1, AjustesShots, ::testing::ValuesIn(kPantallas),
                         [](const ::testing::TestParamInfo<Pantalla>& i) {
                             // GoogleTest accepts only letters, digits and underscores here, which
                             // limits the names in kPantallas.
                             return std::string(i.param.nombre);
                         });

}  // namespace
}  // namespace horda::test
