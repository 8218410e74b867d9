// The focus as a keyboard or gamepad player sees it, with the real renderer offscreen on a
// 2340x1080 phone-shaped screen with a notch: the main menu and the settings screen, each
// with its focus outline, written to build/shots/ (menu_2340x1080_foco_*.png) to look at.
// The outline must stand out around the focused control and must not show while a finger
// plays. Skipped where no OpenGL ES context can be made.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "game/flow/CargarGuardar.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/RunState.h"
#include "platform/automation/Console.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusStepper.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

class FocoShots : public ::testing::Test {
protected:
    static constexpr int kW = 2340, kH = 1080;
    void SetUp() override {
        reset_run_state();
        tw.emplace();
        render = tw->world().system<horda::RenderSystem>();
        HORDA_REQUIRE_GL_OR_SKIP(render->renderer().draws_pixels());
        horda::AppServices& app = tw->world().app();
        render->stop_gl();
        app.screen_width = kW;
        app.screen_height = kH;
        ASSERT_TRUE(render->start_offscreen(tw->world()));
        app.safe_x = 96;
        app.safe_w = kW - 96.0f;
        console.emplace(tw->world(), [this](float dt) { tw->world().frame(dt); });
        dir = fs::path(HORDA_BINARY).parent_path() / "shots";
        fs::create_directories(dir);
    }
    void TearDown() override {
        console.reset();
        tw.reset();
    }
    void run(const std::string& line) {
        const horda::ConsoleResult r = console->execute(line);
        ASSERT_TRUE(r.ok) << line << " -> " << r.text;
    }
    void pulsar(const std::string& tecla) {
        run("key " + tecla + " down");
        run("frames 1");
        run("key " + tecla + " up");
        run("frames 1");
    }
    struct Pixel {
        int r, g, b;
    };
    // Writes menu_2340x1080_foco_<what>.png; returns the colours at the middle of the focus
    // outline's left and top bars and inside the focused control.
    std::vector<Pixel> shoot(const std::string& what) {
        const std::string path = (dir / ("menu_2340x1080_foco_" + what + ".png")).string();
        run("frames 1");
        run("screenshot " + path);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
        EXPECT_NE(px, nullptr) << path;
        if (!px) return {};
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        const horda::UiSystem& ui = *tw->world().system<horda::UiSystem>();
        const horda::SceneObject* f = ui.focused();
        EXPECT_NE(f, nullptr);
        std::vector<Pixel> out;
        if (f) {
            // The stop's rectangle: a button's, or a stepper's buttons together.
            horda::UiRect r = f->get_component<horda::RectTransform>()->world_rect();
            if (const auto* st = f->get_component<horda::FocusStepper>()) {
                const horda::UiRect a =
                    st->decrease->object().get_component<horda::RectTransform>()->world_rect();
                const horda::UiRect b =
                    st->increase->object().get_component<horda::RectTransform>()->world_rect();
                r = {glm::min(a.min, b.min), glm::max(a.max, b.max)};
            }
            const float scale = kH / 720.0f, t = 5 * scale, gap = 4 * scale;
            auto at = [&](float x, float y) {
                const int col = int(x), row = kH - 1 - int(y);
                const unsigned char* p = px + (row * w + col) * 3;
                return Pixel{p[0], p[1], p[2]};
            };
            out.push_back(at(r.min.x - gap - t / 2, r.center().y));
            out.push_back(at(r.center().x, r.max.y + gap + t / 2));
            out.push_back(at(r.min.x + 6, r.center().y));
        }
        stbi_image_free(px);
        return out;
    }
    static bool dorado(const Pixel& p) { return p.r > 200 && p.g > 150 && p.b < 110; }

    std::optional<horda::test::TestWorld> tw;
    std::optional<horda::Console> console;
    horda::RenderSystem* render = nullptr;
    fs::path dir;

private:
    horda::test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
};

TEST_F(FocoShots, TheFocusStandsOutAroundTheControlItIsOn) {
    CargarGuardar::primeravez = false;
    ControlJuego::nivelesDesbloqueados = 2;
    ControlJuego::Monedas = 3250;
    run("load MainMenu");
    run("frames 2");
    // A finger plays: no outline.
    const std::vector<Pixel> tactil = shoot("principal_tactil");
    pulsar("down");  // the keys take over: the outline, on WEAPON SHOP
    const std::vector<Pixel> teclas = shoot("principal");
    ASSERT_EQ(teclas.size(), 3u);
    ASSERT_EQ(tactil.size(), 3u);
    EXPECT_TRUE(dorado(teclas[0]) && dorado(teclas[1]))
        << teclas[0].r << "," << teclas[0].g << "," << teclas[0].b;
    EXPECT_FALSE(dorado(tactil[0]) || dorado(tactil[1]));
    EXPECT_FALSE(dorado(teclas[2])) << "the button itself keeps its colour";

    // The settings screen, the focus on the music's "-" / "+" row.
    pulsar("up");
    pulsar("up");
    pulsar("left");
    pulsar("return");
    pulsar("down");
    const std::vector<Pixel> ajustes = shoot("ajustes");
    ASSERT_EQ(ajustes.size(), 3u);
    EXPECT_TRUE(dorado(ajustes[0]) && dorado(ajustes[1]));
}

}  // namespace
