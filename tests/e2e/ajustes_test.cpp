// The settings screen played through the console: opened from the main menu and from the
// pause panel, each change applied at once through the real input path (a drag, the
// mouse), saved in ajustes.json beside datos.dat and read back after a restart; and the
// first-play overlay, shown once; the render scale on the real renderer.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Math.h"
#include "platform/render/RenderSystem.h"
#include "tests/e2e/AjustesPorConsola.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"

namespace horda::test {
namespace {

// The menu's SETTINGS opens the screen; the values shown follow the presses; the change
// is in ajustes.json after the frame, datos.dat keeps its own format, and a restart shows
// the same values.
TEST_F(AjustesPorConsola, TheMenuScreenChangesSavesAndRestoresTheSettings) {
    run("load MainMenu");
    EXPECT_EQ(run("active " + kMenuAjustes), "false");
    run("click /UI/Principal/Ajustes");
    run("frames 1");
    EXPECT_EQ(run("active " + kMenuAjustes), "true");
    EXPECT_EQ(run("text " + kMenuAjustes + "/Marco/General/Musica/volumen_musica/Valor"), "100%");
    pulsar(kMenuAjustes, "General/Musica/volumen_musica", -1, 4);
    EXPECT_EQ(run("text " + kMenuAjustes + "/Marco/General/Musica/volumen_musica/Valor"), "60%");
    EXPECT_NEAR(tw->world().system<AudioSystem>()->music_volume(), 0.6f, 1e-5f);
    pagina(kMenuAjustes, "Video");
    pulsar(kMenuAjustes, "Video/Fps/fps", +1);
    EXPECT_EQ(tw->world().app().target_frame_rate, 60);
    pagina(kMenuAjustes, "Mirar");
    EXPECT_EQ(run("active " + kMenuAjustes + "/Marco/General"), "false");
    run("click " + kMenuAjustes + "/Marco/Mirar/InvertirY/invertir_y/Boton");
    run("frames 1");
    EXPECT_EQ(run("text " + kMenuAjustes + "/Marco/Mirar/InvertirY/invertir_y/Boton/Texto"), "ON");
    run("click " + kMenuAjustes + "/Marco/Cerrar");
    run("frames 1");
    EXPECT_EQ(run("active " + kMenuAjustes), "false");
    const std::string guardado = Files().read(tw->data_dir() + "/ajustes.json").has_value() ? "si" : "no";
    EXPECT_EQ(guardado, "si");

    new_run();
    run("load MainMenu");
    EXPECT_EQ(tw->world().app().target_frame_rate, 60);  // the choice overrides the start rate
    run("click /UI/Principal/Ajustes");
    run("frames 1");
    EXPECT_EQ(run("text " + kMenuAjustes + "/Marco/General/Musica/volumen_musica/Valor"), "60%");
    EXPECT_NEAR(tw->world().system<AudioSystem>()->music_volume(), 0.6f, 1e-5f);
    EXPECT_EQ(tw->errors(), "");
}

// In level 1, from the pause panel: doubling the touch look speed doubles the turn of the
// same drag, X and Y each on its own; the mouse's speed is its own; invert Y flips the
// pitch of the same drag, for finger and mouse alike.
TEST_F(AjustesPorConsola, LookSpeedsAndInvertYChangeTheTurnOfTheSameDragLive) {
    run("load Nivel1");
    run("frames 30");
    const Vec2 dedo = giro_por_dedo({20, 10});
    const Vec2 raton = giro_por_raton({20, 10});
    ASSERT_GT(dedo.x, 1.0f);
    ASSERT_LT(dedo.y, -0.5f);  // a drag up looks up (negative pitch)

    en_pausa([&] {
        pagina(kPausaAjustes, "Mirar");
        pulsar(kPausaAjustes, "Mirar/Toque/toque_x", +1, 10);  // 1.0x -> 2.0x
        EXPECT_EQ(run("text " + kPausaAjustes + "/Marco/Mirar/Toque/toque_x/Valor"), "2.0x");
    });
    Vec2 g = giro_por_dedo({20, 10});
    EXPECT_NEAR(g.x, 2 * dedo.x, 0.02f);
    EXPECT_NEAR(g.y, dedo.y, 0.02f);
    g = giro_por_raton({20, 10});
    EXPECT_NEAR(g.x, raton.x, 0.02f);  // the mouse has its own speed

    en_pausa([&] {
        pulsar(kPausaAjustes, "Mirar/Raton/raton_y", -1, 5);  // 1.0x -> 0.5x
        run("click " + kPausaAjustes + "/Marco/Mirar/InvertirY/invertir_y/Boton");
        run("frames 1");
    });
    g = giro_por_raton({20, 10});
    EXPECT_NEAR(g.x, raton.x, 0.02f);
    EXPECT_NEAR(g.y, -0.5f * raton.y, 0.02f);
    g = giro_por_dedo({20, 10});
    EXPECT_NEAR(g.y, -dedo.y, 0.02f);

    // While aiming (the AIM button toggles it) every look runs at the aiming speed.
    en_pausa([&] { pulsar(kPausaAjustes, "Mirar/Apuntando/apuntando", -1, 5); });  // 0.5x
    run("click /HUD/Apuntar");
    run("frames 2");
    EXPECT_NEAR(giro_por_raton({20, 10}).x, 0.5f * raton.x, 0.02f);
    EXPECT_NEAR(giro_por_dedo({20, 10}).x, 0.5f * 2 * dedo.x, 0.02f);
    run("click /HUD/Apuntar");
    run("frames 2");
    EXPECT_NEAR(giro_por_raton({20, 10}).x, raton.x, 0.02f);
}

// The controls overlay shows at the first level played, hides by itself after its time
// or at GOT IT, and never shows again, also after a restart.
TEST_F(AjustesPorConsola, TheFirstPlayOverlayShowsOnceAndIsRemembered) {
    run("load Nivel1");
    run("frames 1");
    EXPECT_EQ(run("active /HUD/Instrucciones"), "true");
    run("wait 10.5");
    EXPECT_EQ(run("active /HUD/Instrucciones"), "false");
    run("load Nivel1");
    run("frames 1");
    EXPECT_EQ(run("active /HUD/Instrucciones"), "false");

    new_run();
    run("load Nivel1");
    run("frames 1");
    EXPECT_EQ(run("active /HUD/Instrucciones"), "false");
}

// GOT IT hides it, and so does a pause (it would show through the pause panel).
TEST_F(AjustesPorConsola, GotItOrAPauseHidesTheOverlay) {
    for (const std::string boton : {"/HUD/Instrucciones/Entendido", "/HUD/BotonPausa"}) {
        Files().remove(tw->data_dir() + "/ajustes.json");  // a first play again, from the start of the app
        new_run();
        run("load Nivel1");
        run("frames 1");
        ASSERT_EQ(run("active /HUD/Instrucciones"), "true");
        run("click " + boton);
        run("frames 2");
        EXPECT_EQ(run("active /HUD/Instrucciones"), "false") << boton;
    }
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// Render scale on the real renderer (offscreen GL): 50 % draws the 3D view into a quarter
// of the pixels and stretches it (the picture is smoother), the screen keeps its size and
// the HUD is drawn at full size on top.
class EscalaRender : public AjustesPorConsola {
protected:
    void TearDown() override {
        console.reset();
        tw.reset();
    }
    bool pantalla() {
        RenderSystem* render = tw->world().system<RenderSystem>();
        render->stop_gl();
        tw->world().app().set_screen(1280, 720);
        return render->start_offscreen(tw->world());
    }
    // Mean absolute difference of horizontally adjacent pixels (green channel) of the
    // frame just drawn, and its size.
    double aspereza(int& w, int& h) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(tw->world().system<RenderSystem>()->renderer().read_pixels(w, h, rgba));
        double sum = 0;
        long n = 0;
        for (int y = h / 4; y < 3 * h / 4; ++y)
            for (int x = 1; x < w; ++x, ++n)
                sum += std::abs(int(rgba[(size_t(y) * w + x) * 4 + 1]) -
                                int(rgba[(size_t(y) * w + x - 1) * 4 + 1]));
        return n ? sum / n : 0;
    }
    horda::test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
};

TEST_F(EscalaRender, HalfScaleDrawsAQuarterOfThePixelsStretchedOverTheWholeScreen) {
    HORDA_REQUIRE_GL_OR_SKIP(pantalla());
    run("load Nivel1");
    run("frames 3");
    RenderSystem* render = tw->world().system<RenderSystem>();
    EXPECT_EQ(render->stats().scene_pixels, 1280LL * 720);
    int w = 0, h = 0;
    const double nitida = aspereza(w, h);

    en_pausa([&] {
        pagina(kPausaAjustes, "Video");
        pulsar(kPausaAjustes, "Video/Escala/escala_render", -1, 10);  // 100 % -> 50 %
    });
    EXPECT_FLOAT_EQ(render->scene_scale(), 0.5f);
    run("frames 1");
    EXPECT_EQ(render->stats().scene_pixels, 640LL * 360);
    int w2 = 0, h2 = 0;
    const double suave = aspereza(w2, h2);
    EXPECT_EQ(w2, 1280);
    EXPECT_EQ(h2, 720);
    EXPECT_LT(suave, nitida) << "a stretched picture has softer edges";
}

}  // namespace
}  // namespace horda::test

#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace horda::test {
namespace {

// Left-handed on a notched phone: the fire button goes to the left half and the stick's
// zone to the right, nothing leaves the safe area, and the thumbs work there: a press on
// the left fires, a drag on the right walks. The button size scales the HUD as the level
// made it, not what an earlier change left.
TEST_F(AjustesPorConsola, LeftHandedMirrorsTheHudInsideTheSafeAreaAndTheThumbsFollow) {
    AppServices& app = tw->world().app();
    app.safe_insets = {110, 0, 0, 0};
    app.set_screen(2340, 1080);
    run("load Nivel1");
    run("frames 30");
    const float w = float(app.screen_width), h = float(app.screen_height);
    const float fuego_antes = tw->find("/HUD/Disparar")->position().x;
    EXPECT_GT(fuego_antes, w / 2);

    en_pausa([&] {
        pagina(kPausaAjustes, "Hud");
        run("click " + kPausaAjustes + "/Marco/Hud/Zurdo/zurdo/Boton");
        run("frames 1");
    });
    const Vec2 fuego(tw->find("/HUD/Disparar")->position());
    EXPECT_LT(fuego.x, w / 2);
    EXPECT_NEAR(fuego.x - 110, w - fuego_antes, 2.0f) << "mirrored inside the safe area";
    for (const auto& c : tw->find("/HUD")->children()) {
        const RectTransform* rt = c->get_component<RectTransform>();
        if (!rt || !c->active_in_hierarchy()) continue;
        for (float y : {0.05f * h, 0.5f * h, 0.95f * h})
            EXPECT_FALSE(rectangle_contains_screen_point(*rt, Vec2(109, y))) << c->name() << " in the notch";
    }
    SceneObject* tocado = tw->world().system<UiSystem>()->pointer_target(fuego);
    ASSERT_NE(tocado, nullptr);
    EXPECT_EQ(tocado->name(), "Disparar");

    // The walk thumb on the right.
    const Vec2 pulgar(0.85f * w, 0.25f * h);
    run("touch down 3 " + xy(pulgar));
    run("frames 1");
    run("touch move 3 " + xy(pulgar + Vec2(0, 80)));
    run("frames 1");
    const auto v = tw->world().system<InputSystem>()->virtual_axes().value_if_set("Vertical");
    ASSERT_TRUE(v.has_value());
    EXPECT_GT(*v, 0.5f);
    run("touch up 3 " + xy(pulgar + Vec2(0, 80)));
    run("frames 1");

    // Twice changed, the size is that of the last value alone.
    const Vec2 tamano = tw->get<RectTransform>("/HUD/Disparar")->size_delta;
    en_pausa([&] {
        pagina(kPausaAjustes, "Hud");
        pulsar(kPausaAjustes, "Hud/Tamano/tamano_botones", +1, 4);  // 1.2x
        pulsar(kPausaAjustes, "Hud/Tamano/tamano_botones", -1, 2);  // 1.1x
    });
    EXPECT_NEAR(tw->get<RectTransform>("/HUD/Disparar")->size_delta.x, 1.1f * tamano.x, 0.01f);
}

}  // namespace
}  // namespace horda::test

#include "game/combat/LogicaArma.h"
#include "game/combat/Vida.h"

namespace horda::test {
namespace {

const std::string kPistola = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/arms@bpPistol";

// Aim help in level 1: auto-fire shoots only while a zombie is under the crosshair and
// never faster than the weapon's cadence; automatic reload turns the fire on an empty
// magazine into a reload (off, the dry fire stays).
class AyudaDeTiro : public AjustesPorConsola {
protected:
    void SetUp() override {
        run("load Nivel1");
        run("frames 30");
        for (SceneObject* z : tw->world().find_all_with_tag("Enemigo"))
            if (!z->parent()) z->set_active(false);
        // The next wave is due 10 s after the start: after these tests.
    }
    int cargador() { return std::stoi(run("get " + kPistola + " LogicaArma.balasEnCartucho")); }
    // A tap on the FIRE button.
    void disparar() {
        const Vec2 boton(tw->find("/HUD/Disparar")->position());
        run("touch down 5 " + xy(boton));
        run("frames 1");
        run("touch up 5 " + xy(boton));
        run("frames 1");
    }
    void ayuda(const std::string& fila) {
        en_pausa([&] {
            pagina(kPausaAjustes, "Ayuda");
            run("click " + kPausaAjustes + "/Marco/Ayuda/" + fila + "/Boton");
            run("frames 1");
        });
    }
};

TEST_F(AyudaDeTiro, AutoFireShootsOnlyAtAZombieAndAtTheWeaponsCadence) {
    ayuda("AutoDisparo/disparo_automatico");
    const int lleno = cargador();
    run("wait 1");
    EXPECT_EQ(cargador(), lleno) << "nothing under the crosshair: no shot";

    SceneObject* punto = tw->find(kPistola)->get_component<LogicaArma>()->puntoDeDisparo.get();
    ASSERT_NE(punto, nullptr);
    const Vec3 delante = punto->position() + punto->forward() * 4.0f;
    SceneObject* z = tw->world().instantiate(tw->world().prefabs().get("Zombie1"),
                                             Vec3(delante.x, 0, delante.z), quat_from_euler(Vec3(0, 180, 0)));
    ASSERT_NE(z, nullptr);
    z->get_component<Vida>()->valor = 1e6f;
    const float ritmo = std::stof(run("get " + kPistola + " LogicaArma.ritmoDisparo"));
    run("wait 2");
    const int disparos = lleno - cargador();
    EXPECT_GE(disparos, 2);
    EXPECT_LE(disparos, int(2.0f / ritmo) + 1) << "faster than the cadence";
}

TEST_F(AyudaDeTiro, AutomaticReloadReloadsOnFireWithAnEmptyMagazineOnlyWhenOn) {
    const int lleno = cargador();
    disparar();
    EXPECT_EQ(cargador(), lleno - 1);
    run("set " + kPistola + " LogicaArma.balasEnCartucho 0");
    run("wait 0.5");
    disparar();
    run("wait 3");
    EXPECT_EQ(cargador(), 0) << "off: the dry fire of the game stays";

    ayuda("AutoRecarga/recarga_automatica");
    disparar();
    run("wait 3");
    EXPECT_EQ(cargador(), lleno);
}

}  // namespace
}  // namespace horda::test
