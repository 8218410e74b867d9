// Pictures of the main menu's panels with the real renderer offscreen, on a desktop
// window, a phone in landscape with a notch and a 4:3 tablet, written to build/shots/ for people
// to look at. Skipped where no OpenGL ES context can be made.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "game/ads/Anuncio.h"
#include "game/flow/CargarGuardar.h"
#include "game/flow/ComprarArmas.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "platform/ads/StandInAdService.h"
#include "platform/automation/Console.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Slider.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

struct Screen {
    const char* name;
    int w, h;
    float notch;  // width of the notch strip on the left (0: none)
};

class MainMenuShots : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        reset_run_state();
        tw.emplace();
        render = tw->world().system<horda::RenderSystem>();
        HORDA_REQUIRE_GL_OR_SKIP(render->renderer().draws_pixels());
        const Screen& s = GetParam();
        horda::AppServices& app = tw->world().app();
        if (app.screen_width != s.w || app.screen_height != s.h) {
            render->stop_gl();
            app.screen_width = s.w;
            app.screen_height = s.h;
            ASSERT_TRUE(render->start_offscreen(tw->world()));
        }
        app.safe_x = s.notch;
        app.safe_w = static_cast<float>(s.w) - s.notch;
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
    // Writes the frame as menu_<screen>_<what>.png and checks it is a picture of the screen.
    void shoot(const std::string& what) {
        const std::string path =
            (dir / ("menu_" + std::string(GetParam().name) + "_" + what + ".png")).string();
        run("frames 1");
        run("screenshot " + path);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << path;
        EXPECT_EQ(w, GetParam().w);
        EXPECT_EQ(h, GetParam().h);
        // Not one flat colour: something was drawn.
        int differ = 0;
        for (int i = 0; i < w * h; i += 97) differ += px[i * 3] != px[0] || px[i * 3 + 1] != px[1];
        stbi_image_free(px);
        EXPECT_GT(differ, 100) << path;
    }

    std::optional<horda::test::TestWorld> tw;
    std::optional<horda::Console> console;
    horda::RenderSystem* render = nullptr;
    fs::path dir;

private:
    horda::test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
};

TEST_P(MainMenuShots, EveryPanel) {
    CargarGuardar::primeravez = false;
    ControlJuego::nivelesDesbloqueados = 2;  // episodes 1 to 3 open
    ControlJuego::Monedas = 3250;
    run("load MainMenu");
    run("set /Datos Datos.Episodio 3");
    shoot("principal");
    run("click /UI/Principal/Jugar");
    shoot("niveles");
    run("click /UI/Escenarios/Paginas/Siguiente");
    shoot("niveles_2");
    run("click /UI/Escenarios/Paginas/Anterior");
    run("click /UI/Escenarios/Paginas/Pagina1/Tarjeta");
    shoot("nivel1");
    run("click /UI/Nivel1/Volver");
    run("click /UI/Escenarios/Paginas/Siguiente");
    run("click /UI/Escenarios/Paginas/Pagina2/Tarjeta");
    shoot("nivel2");
    run("click /UI/Nivel2/Volver");
    run("click /UI/Escenarios/Volver");
    run("click /UI/Principal/Tienda");
    shoot("tienda");
    run("click /UI/Tienda/Vitrina/Anterior");  // round to the last entry, the pistol everyone has
    shoot("tienda_pistola");
    run("click /UI/Tienda/Vitrina/Anterior");  // the grenades
    run("static ControlJuego.Monedas 100");
    run("click /UI/Tienda/Fichas/Ficha6/Comprar");
    shoot("tienda_sin_monedas");
    run("click /UI/Tienda/Volver");
    run("click /UI/Principal/Creditos");
    shoot("creditos");
    run("click /UI/Creditos/Marco/Cerrar");
    run("click /UI/Principal/Salir");
    shoot("salir");
    run("click /UI/Salir/Marco/No");
    // The loading screen and the coin advert, as they look halfway.
    tw->world().find_path("/Carga")->set_active(true);
    tw->world().find_path("/Carga/Barra")->get_component<horda::Slider>()->value = 0.6f;
    shoot("cargando");
    tw->world().find_path("/Carga")->set_active(false);
    tw->world().app().headless = false;  // the advert waits for its close button
    run("click /UI/Cabecera/Anuncio");
    run("wait 2");
    shoot("anuncio");
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuShots,
                         ::testing::Values(Screen{"1280x720", 1280, 720, 0},
                                           Screen{"2340x1080", 2340, 1080, 96},
                                           Screen{"2048x1536", 2048, 1536, 0}),
                         [](const auto& info) { return "Screen" + std::string(info.param.name); });

}  // namespace
