// A zombie must read against the night at the distance the fights start: drawn with the
// real renderer offscreen on a phone's screen, a zombie 20 m ahead of the player, the
// north wall 6 m behind it, is measured against the same pixels without it. Skipped where
// no OpenGL ES context can be made. The two pictures go to build/shots/ for people to see.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "tests/e2e/JuegoPorConsola.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"

namespace horda::test {
namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    float luminance(size_t i) const {
        return 0.2126f * rgb[i * 3] + 0.7152f * rgb[i * 3 + 1] + 0.0722f * rgb[i * 3 + 2];
    }
};

Picture read_png(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* px = stbi_load(path.c_str(), &p.w, &p.h, &n, 3);
    if (px) p.rgb.assign(px, px + static_cast<size_t>(p.w) * p.h * 3);
    stbi_image_free(px);
    return p;
}

class Noche : public JuegoPorConsola {
protected:
    void SetUp() override {
        dir_ = fs::path(HORDA_BINARY).parent_path() / "shots";
        fs::create_directories(dir_);
    }
    // A world that draws on a 2340 x 1080 phone, `muesca` pixels of notch on the left; false
    // where it cannot draw.
    bool telefono(float muesca) {
        new_run();
        RenderSystem* render = tw->world().system<RenderSystem>();
        if (!render->renderer().draws_pixels()) return false;
        render->stop_gl();
        tw->world().app().safe_insets = {muesca, 0, 0, 0};
        tw->world().app().set_screen(2340, 1080);
        return render->start_offscreen(tw->world());
    }
    // Nivel1 with its wave out of the way and the player at (-1, 0.91, 4) facing +Z.
    void escena() {
        run("load Nivel1");
        run("frames 2");  // every frame is drawn here: as few as will do
        run("set /Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/arms@bpPistol LogicaArma.puedeDisparar "
            "true");
        for (SceneObject* z : tw->world().find_all_with_tag("Enemigo"))
            if (!z->parent()) z->set_active(false);  // not the head zones
        SceneObject* jugador = tw->find("/Player3");
        jugador->set_position(Vec3(-1, 0.91f, 4));
        jugador->set_rotation(quat_identity());
        tw->find("/Player3/Cabeza/FirstPersonCharacter")->set_local_rotation(quat_identity());
    }
    SceneObject* zombi(const std::string& plantilla, Vec3 donde) {
        return tw->world().instantiate(tw->world().prefabs().get(plantilla), donde,
                                       quat_from_euler(Vec3(0, 180, 0)));
    }
    void TearDown() override {
        console.reset();
        tw.reset();
    }
    std::string dir(const std::string& name) const { return (dir_ / name).string(); }
    // The view with `zombie` in it, then without it, written as `con` and `sin` and read back.
    std::pair<Picture, Picture> con_y_sin(SceneObject& zombie, const std::string& con,
                                          const std::string& sin) {
        run("screenshot " + dir(con));
        zombie.set_active(false);
        run("screenshot " + dir(sin));
        return {read_png(dir(con)), read_png(dir(sin))};
    }

    horda::test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    fs::path dir_;
};

TEST_F(Noche, AZombieTwentyMetresAwayStandsOutFromTheWallBehindIt) {
    HORDA_REQUIRE_GL_OR_SKIP(telefono(0));
    escena();
    // The common walker 20 m ahead and a little to the right (clear of the crosshair).
    SceneObject* walker = zombi("Zombie1", Vec3(1.5f, 0, 24));
    ASSERT_NE(walker, nullptr);

    const auto [a, b] =
        con_y_sin(*walker, "nivel1_2340x1080_zombi_20m.png", "nivel1_2340x1080_sin_zombi.png");
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    ASSERT_FALSE(a.rgb.empty());

    double zombie = 0, fondo = 0;
    int pixels = 0;
    for (size_t i = 0; i < a.rgb.size() / 3; ++i) {
        const bool differs = std::abs(a.rgb[i * 3] - b.rgb[i * 3]) +
                                 std::abs(a.rgb[i * 3 + 1] - b.rgb[i * 3 + 1]) +
                                 std::abs(a.rgb[i * 3 + 2] - b.rgb[i * 3 + 2]) >
                             3;
        if (!differs) continue;
        zombie += a.luminance(i);
        fondo += b.luminance(i);
        ++pixels;
    }
    ASSERT_GT(pixels, 500) << "the zombie covers a phone's thumbnail at 20 m";
    zombie /= pixels;
    fondo /= pixels;
    RecordProperty("zombie_luminance", std::to_string(zombie));
    RecordProperty("background_luminance", std::to_string(fondo));
    std::printf("zombie at 20 m: luminance %.1f against %.1f behind it (%d pixels)\n", zombie, fondo, pixels);
    // A quarter of the way to white above what is behind it reads at a glance on a phone in
    // the dark; the night stays dark: the background keeps below a fifth.
    EXPECT_GT(zombie - fondo, 0.1 * 255);
    EXPECT_LT(fondo, 0.2 * 255);
}

// The crosshair frames a zombie 20 m away without covering it: with the zombie right under
// it, hardly any of the zombie's pixels change when the crosshair is shown.
TEST_F(Noche, TheCrosshairDoesNotHideAZombieTwentyMetresAway) {
    HORDA_REQUIRE_GL_OR_SKIP(telefono(0));
    escena();
    // Under the crosshair: its chest on the view's axis.
    SceneObject* walker = zombi("Zombie1", Vec3(-1, 0, 24));
    SceneObject* cam = tw->find("/Player3/Cabeza/FirstPersonCharacter");
    const Vec3 d = Vec3(-1, 1.2f, 24) - cam->position();
    cam->set_local_rotation(quat_from_euler(Vec3(std::atan2(-d.y, d.z) * 57.29578f, 0, 0)));
    run("frames 1");
    const std::string con = dir("nivel1_2340x1080_mira_20m.png"),
                      sin_mira = dir("nivel1_2340x1080_mira_20m_sin_mira.png"),
                      vacio = dir("nivel1_2340x1080_mira_20m_vacio.png");
    run("screenshot " + con);
    // The same moment without the crosshair: game time stands still (the zombie's pose
    // with it) and the crosshair turns clear (the weapon shows it every frame).
    tw->world().time().set_scale(0);
    run("frames 1");
    run("screenshot " + con);
    tw->get<Image>("/Visor/Mira")->color.a = 0;
    run("frames 1");  // the HUD's drawing is made in the frame
    run("screenshot " + sin_mira);
    walker->set_active(false);
    run("screenshot " + vacio);
    const Picture a = read_png(con), b = read_png(sin_mira), c = read_png(vacio);
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    ASSERT_EQ(b.rgb.size(), c.rgb.size());
    auto differ = [](const Picture& x, const Picture& y, size_t i) {
        return std::abs(x.rgb[i * 3] - y.rgb[i * 3]) + std::abs(x.rgb[i * 3 + 1] - y.rgb[i * 3 + 1]) +
                   std::abs(x.rgb[i * 3 + 2] - y.rgb[i * 3 + 2]) >
               12;
    };
    int zombie = 0, tapado = 0;
    for (size_t i = 0; i < a.rgb.size() / 3; ++i) {
        if (!differ(b, c, i)) continue;
        ++zombie;
        if (differ(a, b, i)) ++tapado;
    }
    ASSERT_GT(zombie, 500);
    std::printf("crosshair over a zombie at 20 m: %d of its %d pixels covered\n", tapado, zombie);
    EXPECT_LT(tapado, zombie / 50) << "the crosshair's open centre frames it";
}

// The flashlight on a zombie at arm's length must not burn it out: most of its pixels keep
// below full white and its shading keeps a spread of tones (the face, the clothes, the
// folds), while it stays well lit (no answer by darkness).
TEST_F(Noche, AZombieCloseUpInTheFlashlightKeepsItsDetail) {
    HORDA_REQUIRE_GL_OR_SKIP(telefono(0));
    escena();
    SceneObject* walker = zombi("Zombie1", Vec3(-0.8f, 0, 5.5f));  // 1.5 m ahead
    ASSERT_NE(walker, nullptr);
    run("frames 1");
    const auto [a, b] =
        con_y_sin(*walker, "nivel1_2340x1080_zombi_cerca.png", "nivel1_2340x1080_zombi_cerca_sin.png");
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    ASSERT_FALSE(a.rgb.empty());

    // Burnt: a channel at the top of its range, where the light no longer shows any shading
    // (a yellow or pale blue burn as much as a white one).
    std::vector<float> tonos;
    int blancos = 0, quemados = 0;
    for (size_t i = 0; i < a.rgb.size() / 3; ++i) {
        const bool differs = std::abs(a.rgb[i * 3] - b.rgb[i * 3]) +
                                 std::abs(a.rgb[i * 3 + 1] - b.rgb[i * 3 + 1]) +
                                 std::abs(a.rgb[i * 3 + 2] - b.rgb[i * 3 + 2]) >
                             3;
        if (!differs) continue;
        tonos.push_back(a.luminance(i));
        if (std::min({a.rgb[i * 3], a.rgb[i * 3 + 1], a.rgb[i * 3 + 2]}) >= 250) ++blancos;
        if (std::max({a.rgb[i * 3], a.rgb[i * 3 + 1], a.rgb[i * 3 + 2]}) >= 250) ++quemados;
    }
    ASSERT_GT(tonos.size(), size_t(a.w) * a.h / 25) << "the zombie fills much of the screen at 1.5 m";
    std::sort(tonos.begin(), tonos.end());
    const float p10 = tonos[tonos.size() / 10], p50 = tonos[tonos.size() / 2],
                p90 = tonos[tonos.size() * 9 / 10];
    const double blanco = double(blancos) / double(tonos.size()),
                 quemado = double(quemados) / double(tonos.size());
    RecordProperty("white_share", std::to_string(blanco));
    RecordProperty("burnt_share", std::to_string(quemado));
    std::printf(
        "zombie at 1.5 m: %.2f%% of %zu pixels full white, %.2f%% with a channel burnt, luminance p10 %.0f, "
        "median %.0f, p90 %.0f\n",
        100 * blanco, tonos.size(), 100 * quemado, p10, p50, p90);
    EXPECT_LT(blanco, 0.01) << "hardly a pixel burnt to white";
    EXPECT_LT(quemado, 0.03) << "hardly a pixel with a channel burnt";
    EXPECT_LT(p90, 245) << "even the brightest tenth keeps some shading";
    EXPECT_GT(p90 - p10, 40) << "the light and dark of its shapes still read";
    EXPECT_GT(p50, 50) << "the flashlight lights it";
}

// Shots mark the level: a zombie hit bleeds onto the ground or the wall behind it, a shot
// into a wall leaves a hole. Each mark is seen: the same view before and after darkens where
// it lies. The pictures go to build/shots/nivel1_2340x1080_marcas{_antes,}.png and, the hole
// in the wall with its dust, nivel1_2340x1080_agujero.png.
TEST_F(Noche, ShotsLeaveBloodBehindAZombieAndHolesInAWall) {
    HORDA_REQUIRE_GL_OR_SKIP(telefono(0));
    escena();
    RenderSystem* render = tw->world().system<RenderSystem>();
    SceneObject* cam = tw->find("/Player3/Cabeza/FirstPersonCharacter");
    SceneObject* walker = zombi("Zombie1", Vec3(-1, 0, 8));  // 4 m ahead
    walker->set_active(false);
    const Vec2 boton(tw->find("/HUD/Disparar")->position());
    const std::string donde = std::to_string(boton.x) + " " + std::to_string(boton.y);
    auto disparar = [&] {
        run("touch down 5 " + donde);
        run("touch up 5 " + donde);
        run("frames 2");
    };
    // The view a little down the street, over where the zombie stands.
    cam->set_local_rotation(quat_from_euler(Vec3(14, 0, 0)));
    run("frames 1");
    const std::string antes = dir("nivel1_2340x1080_marcas_antes.png"),
                      despues = dir("nivel1_2340x1080_marcas.png");
    run("screenshot " + antes);

    walker->set_active(true);
    const Vec3 d = Vec3(-1, 1.2f, 8) - cam->position();
    cam->set_local_rotation(quat_from_euler(Vec3(std::atan2(-d.y, d.z) * 57.29578f, 0, 0)));
    run("frames 1");
    disparar();
    ASSERT_EQ(render->decals().size(), 1u) << "one stain for the hit";
    const Decal sangre = render->decals()[0];
    EXPECT_EQ(sangre.kind, Decal::Kind::Blood);
    EXPECT_GT(sangre.position.z, 8.0f) << "behind the zombie, away from the shooter";
    EXPECT_LT(sangre.position.y, 0.5f) << "on the ground: no wall within reach there";

    // Into the building on the left, at head height.
    run("wait 0.5");  // the pistol's cadence
    tw->find("/Player3")->set_rotation(quat_from_euler(Vec3(0, -60, 0)));
    cam->set_local_rotation(quat_identity());
    disparar();
    ASSERT_EQ(render->decals().size(), 2u) << "a hole for the shot into the wall";
    EXPECT_EQ(render->decals()[1].kind, Decal::Kind::BulletHole);
    EXPECT_GT(std::abs(render->decals()[1].normal.x), 0.9f) << "on the wall, facing the street";
    bool polvo = false;
    for (SceneObject* o : tw->world().find_all_with_tag("Untagged"))
        polvo = polvo || o->name() == "ImpactoPared(Clone)";
    EXPECT_TRUE(polvo) << "a puff of dust off the wall";
    run("frames 3");
    run("screenshot " + dir("nivel1_2340x1080_agujero.png"));

    walker->set_active(false);
    tw->find("/Player3")->set_rotation(quat_identity());
    cam->set_local_rotation(quat_from_euler(Vec3(14, 0, 0)));
    run("wait 1.2");  // the spray of the hit has settled
    run("screenshot " + despues);
    const Picture a = read_png(antes), b = read_png(despues);
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    int mas_oscuros = 0;
    for (size_t i = 0; i < a.rgb.size() / 3; ++i)
        if (b.luminance(i) < a.luminance(i) - 6 && b.rgb[i * 3] >= b.rgb[i * 3 + 1]) ++mas_oscuros;
    std::printf("blood stain: %d pixels darker and red\n", mas_oscuros);
    EXPECT_GT(mas_oscuros, 400) << "the stain 4 m away reads on the asphalt";
}

TEST_F(Noche, AMomentOfPlayOnAPhoneWithAndWithoutANotch) {
    const std::string armas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/";
    for (const float muesca : {0.0f, 110.0f}) {
        SCOPED_TRACE(muesca);
        HORDA_REQUIRE_GL_OR_SKIP(telefono(muesca));
        escena();
        zombi("Zombie1", Vec3(-1, 0, 12));                         // ahead, under the crosshair
        zombi("Zombie3", Vec3(1.5f, 0, 24));                       // 20 m away
        SceneObject* atacante = zombi("Zombie2", Vec3(-7, 0, 7));  // on the left
        run("set " + armas + "arms@bpPistol LogicaArma.balasEnCartucho 1");
        run("frames 1");
        // The view a little down, onto the near zombie's chest.
        SceneObject* cam = tw->find("/Player3/Cabeza/FirstPersonCharacter");
        const Vec3 d = Vec3(-1, 1.15f, 12) - cam->position();
        cam->set_local_rotation(quat_from_euler(Vec3(std::atan2(-d.y, d.z) * 57.29578f, 0, 0)));
        run("call " + atacante->path() + " LogicaEnemigos.Atacar");
        const Vec2 boton(tw->find("/HUD/Disparar")->position());
        const std::string donde = std::to_string(boton.x) + " " + std::to_string(boton.y);
        run("touch down 5 " + donde);
        run("touch up 5 " + donde);
        run("frames 2");
        EXPECT_EQ(run("active /Visor/MarcaImpacto"), "true");
        EXPECT_EQ(run("active /Visor/Danio"), "true");
        EXPECT_EQ(run("get /HUD/Balas/Texto Text.text"), "0/120");
        const std::string foto =
            dir("nivel1_2340x1080" + std::string(muesca > 0 ? "_muesca" : "") + "_partida.png");
        run("screenshot " + foto);
        const Picture p = read_png(foto);
        EXPECT_EQ(p.w, 2340);
        EXPECT_EQ(p.h, 1080);
    }
}

// Each level on a notched phone: the player at the level's third start, a zombie 12 m down
// the way it looks, drawn with and without the zombie. The zombie must stand out of the
// level's darkness or fog; the pictures go to build/shots/nivelN_2340x1080_*.png.
struct Vista {
    const char* escena;
    float rumbo;  // the player's yaw, degrees
    Vec3 zombi;   // where the zombie stands
};

class VistaDeNivel : public Noche, public ::testing::WithParamInterface<Vista> {};

TEST_P(VistaDeNivel, AZombieComingIsSeenOnAPhone) {
    HORDA_REQUIRE_GL_OR_SKIP(telefono(110));
    const Vista& v = GetParam();
    run(std::string("load ") + v.escena);
    run("frames 2");
    for (SceneObject* z : tw->world().find_all_with_tag("Enemigo"))
        if (!z->parent()) z->set_active(false);
    SceneObject* inicio = tw->find("/InicioJugador3");
    ASSERT_NE(inicio, nullptr);
    SceneObject* jugador = tw->find("/Player3");
    jugador->set_position(inicio->position() - Vec3(0, 0.09f, 0));
    jugador->set_rotation(quat_from_euler(Vec3(0, v.rumbo, 0)));
    tw->find("/Player3/Cabeza/FirstPersonCharacter")->set_local_rotation(quat_identity());
    SceneObject* z = zombi("Zombie3", v.zombi);
    z->set_rotation(quat_from_euler(Vec3(0, v.rumbo + 180, 0)));
    run("frames 1");
    const std::string base =
        std::string(v.escena) == "Nivel1" ? "nivel1" : "nivel" + std::string(v.escena).substr(5);
    const std::string con = dir(base + "_2340x1080_muesca_vista.png");
    run("screenshot " + con);
    z->set_active(false);
    run("frames 1");
    const std::string sin = dir(base + "_2340x1080_muesca_vista_sin_zombi.png");
    run("screenshot " + sin);
    const Picture a = read_png(con), b = read_png(sin);
    ASSERT_EQ(a.w, 2340);
    ASSERT_EQ(a.h, 1080);
    ASSERT_EQ(b.rgb.size(), a.rgb.size());
    int distintos = 0;
    for (size_t i = 0; i < a.rgb.size() / 3; ++i)
        if (std::fabs(a.luminance(i) - b.luminance(i)) > 12) ++distintos;
    // A zombie 12 m away covers about 60 x 190 pixels of this screen.
    EXPECT_GT(distintos, 3000) << v.escena;
}

INSTANTIATE_TEST_SUITE_P(Niveles, VistaDeNivel,
                         ::testing::Values(Vista{"Nivel1", 0, Vec3(0, 0, -14)},
                                           Vista{"Nivel2", 0, Vec3(0, 0, -8)},
                                           Vista{"Nivel3", 0, Vec3(-2, 0, -13)},
                                           Vista{"Nivel4", 90, Vec3(12, 0, -1.5f)}),
                         [](const auto& info) { return std::string(info.param.escena); });

}  // namespace
}  // namespace horda::test
