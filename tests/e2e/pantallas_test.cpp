// Nivel1's HUD on the screens the game is made for: a 16:9 desktop window, a phone in
// landscape (2340 x 1080) with and without a notch, and a 4:3 tablet. Every button sits
// inside the safe area and is big enough for a thumb, the readouts sit inside the safe
// area, and no two controls of the same panel overlap. With HORDA_SCREENSHOT_DIR set it
// also draws each screen offscreen (OpenGL ES on Mesa) and writes PNGs there: playing,
// the weapons panel, the sniper scope, the pause panel and the result panel.
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/e2e/JuegoPorConsola.h"
#include "tests/support/ScopedEnv.h"

namespace horda::test {
namespace {

struct Pantalla {
    const char* nombre;
    int ancho, alto;
    float seguro_x, seguro_w;  // the safe area across (the full height is safe)
};

void PrintTo(const Pantalla& p, std::ostream* os) { *os << p.nombre; }

const Pantalla kPantallas[] = {
    {"1280x720", 1280, 720, 0, 1280},
    {"2340x1080", 2340, 1080, 0, 2340},
    {"2340x1080_muesca", 2340, 1080, 110, 2230},  // a notch on the left, as a phone held sideways has
    {"2048x1536", 2048, 1536, 0, 2048},
};

class Pantallas : public JuegoPorConsola, public ::testing::WithParamInterface<Pantalla> {
protected:
    void SetUp() override {
        if (const char* dir = std::getenv("HORDA_SCREENSHOT_DIR")) {
            shots_ = dir;
            driver_.emplace("SDL_VIDEODRIVER", "offscreen");
            new_run();  // a world that draws
        }
        const Pantalla& p = GetParam();
        AppServices& app = tw->world().app();
        app.screen_width = p.ancho;
        app.screen_height = p.alto;
        app.safe_x = p.seguro_x;
        app.safe_y = 0;
        app.safe_w = p.seguro_w;
        app.safe_h = static_cast<float>(p.alto);
        if (!shots_.empty()) {
            RenderSystem* render = tw->world().system<RenderSystem>();
            render->stop_gl();
            if (!render->start_offscreen(tw->world())) shots_.clear();
            app.safe_x = p.seguro_x;  // the offscreen window resets the safe area
            app.safe_w = p.seguro_w;
        }
        run("static ControlJuego.ArmasCompradas [4]");  // the sniper, for its scope
        run("load Nivel1");
        run("frames 3");
    }
    void shot(const std::string& what) {
        if (shots_.empty()) return;
        run("screenshot " + shots_ + "/nivel1_" + GetParam().nombre + "_" + what + ".png");
    }

    UiRect rect(const SceneObject& o) const { return o.get_component<RectTransform>()->world_rect(); }
    // The active buttons and readouts below `root` whose nearest panel (an object under
    // /HUD whose buttons are laid out together) is `root` itself.
    void controls_of(SceneObject& root, std::vector<SceneObject*>& buttons,
                     std::vector<SceneObject*>& labels) {
        for (size_t i = 0; i < root.child_count(); ++i) {
            SceneObject* c = root.child(i);
            if (!c->active_in_hierarchy()) continue;
            if (c->get_component<Button>()) buttons.push_back(c);
            else if (c->get_component<Text>()) labels.push_back(c);
            else if (c->name() != "PanelArmas" && c->name() != "PanelPausa" && c->name() != "Resultado" &&
                     c->name() != "Panel")
                controls_of(*c, buttons, labels);
        }
    }
    // The checks for the panel at `path`.
    void check_panel(const std::string& path) {
        SCOPED_TRACE(path);
        const Pantalla& p = GetParam();
        SceneObject* root = tw->find(path);
        ASSERT_NE(root, nullptr);
        std::vector<SceneObject*> buttons, labels;
        controls_of(*root, buttons, labels);
        ASSERT_FALSE(buttons.empty());
        const float thumb = static_cast<float>(p.alto) / 9;  // about 7 mm on a phone held sideways
        auto inside = [&](const SceneObject& o) {
            const UiRect r = rect(o);
            EXPECT_GE(r.min.x, p.seguro_x - 0.5f) << o.path();
            EXPECT_LE(r.max.x, p.seguro_x + p.seguro_w + 0.5f) << o.path();
            EXPECT_GE(r.min.y, -0.5f) << o.path();
            EXPECT_LE(r.max.y, p.alto + 0.5f) << o.path();
        };
        for (SceneObject* b : buttons) {
            inside(*b);
            const Vec2 size = rect(*b).size();
            EXPECT_GE(std::min(size.x, size.y), thumb) << b->path();
        }
        for (SceneObject* l : labels) inside(*l);
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const UiRect a = rect(*buttons[i]), b = rect(*buttons[j]);
                const bool overlap =
                    a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
                EXPECT_FALSE(overlap) << buttons[i]->path() << " and " << buttons[j]->path();
            }
    }

    std::string shots_;
    std::optional<horda::test::ScopedEnv> driver_;  // only for the pictures
};

TEST_P(Pantallas, ControlsFitTheSafeAreaAndTheThumb) {
    // Playing: the bot turns towards the first zombies.
    run("set /Player3 BotJugador.activo true");
    run("frames 150");
    check_panel("/HUD");
    // The readouts of the play screen.
    for (const char* label : {"/HUD/Vida", "/HUD/Tiempo", "/HUD/Puntos", "/HUD/Balas", "/HUD/Stick"}) {
        const UiRect r = rect(*tw->find(label));
        EXPECT_GE(r.min.x, GetParam().seguro_x - 0.5f) << label;
        EXPECT_LE(r.max.x, GetParam().seguro_x + GetParam().seguro_w + 0.5f) << label;
    }
    shot("jugando");
    run("set /Player3 BotJugador.activo false");

    run("click /HUD/CambiarArma");
    run("frames 1");
    check_panel("/HUD/PanelArmas");
    shot("armas");
    run("call /Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas ControladorDeArmas.SeleccionarArma 4");
    run("click /HUD/Apuntar");
    run("frames 30");
    EXPECT_EQ(run("active /Visor/MiraSniper"), "true");
    EXPECT_EQ(run("active /Visor/Mira"), "false");
    shot("mira");
    run("click /HUD/Apuntar");
    run("frames 30");
    EXPECT_EQ(run("active /Visor/MiraSniper"), "false");

    run("click /HUD/BotonPausa");
    run("frames 1");
    check_panel("/HUD/PanelPausa");
    shot("pausa");
    run("click /HUD/PanelPausa/Continuar");
    run("call /Player3 LogicaJugador.GameWin");
    run("wait 8");  // the interstitial comes 2.5 s after the result and ends by itself (headless)
    check_panel("/HUD/Resultado/Panel");
    shot("resultado");
}

INSTANTIATE_TEST_SUITE_P(Nivel1, Pantallas, ::testing::ValuesIn(kPantallas),
                         [](const ::testing::TestParamInfo<Pantalla>& i) {
                             return std::string(i.param.nombre);
                         });

}  // namespace
}  // namespace horda::test
