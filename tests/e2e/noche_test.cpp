// A zombie must read against the night at the distance the fights start: drawn with the
// real renderer offscreen on a phone's screen, a zombie 20 m ahead of the player, the
// north wall 6 m behind it, is measured against the same pixels without it. Skipped where
// no OpenGL ES context can be made. The two pictures go to build/shots/ for people to see.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/RenderSystem.h"
#include "tests/e2e/JuegoPorConsola.h"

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
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_driver_ = old;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        new_run();  // a world that draws
        RenderSystem* render = tw->world().system<RenderSystem>();
        if (!render->renderer().draws_pixels()) GTEST_SKIP() << "no OpenGL ES context can be created here";
        render->stop_gl();
        tw->world().app().set_screen(2340, 1080);
        ASSERT_TRUE(render->start_offscreen(tw->world()));
        dir_ = fs::path(HORDA_BINARY).parent_path() / "shots";
        fs::create_directories(dir_);
    }
    void TearDown() override {
        console.reset();
        tw.reset();
        if (!old_driver_.empty())
            setenv("SDL_VIDEODRIVER", old_driver_.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    std::string dir(const std::string& name) const { return (dir_ / name).string(); }

    std::string old_driver_;
    fs::path dir_;
};

TEST_F(Noche, AZombieTwentyMetresAwayStandsOutFromTheWallBehindIt) {
    run("load Nivel1");
    run("frames 30");
    // The wave out of the way; the common walker 20 m ahead and a little to the right (clear
    // of the crosshair), facing the player.
    for (SceneObject* z : tw->world().find_all_with_tag("Enemigo"))
        if (!z->parent()) z->set_active(false);  // not the head zones
    SceneObject* zombi = tw->world().instantiate(tw->world().prefabs().get("Zombie1"), Vec3(1.5f, 0, 24),
                                                 quat_from_euler(Vec3(0, 180, 0)));
    ASSERT_NE(zombi, nullptr);
    SceneObject* jugador = tw->find("/Player3");
    jugador->set_position(Vec3(-1, 0.91f, 4));
    jugador->set_rotation(quat_identity());
    tw->find("/Player3/Cabeza/FirstPersonCharacter")->set_local_rotation(quat_identity());

    const std::string con = dir("nivel1_2340x1080_zombi_20m.png"), sin = dir("nivel1_2340x1080_sin_zombi.png");
    run("screenshot " + con);
    zombi->set_active(false);
    run("screenshot " + sin);
    const Picture a = read_png(con), b = read_png(sin);
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    ASSERT_FALSE(a.rgb.empty());

    double zombie = 0, fondo = 0;
    int pixels = 0;
    for (size_t i = 0; i < a.rgb.size() / 3; ++i) {
        const bool differs = std::abs(a.rgb[i * 3] - b.rgb[i * 3]) + std::abs(a.rgb[i * 3 + 1] - b.rgb[i * 3 + 1]) +
                                 std::abs(a.rgb[i * 3 + 2] - b.rgb[i * 3 + 2]) > 3;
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

}  // namespace
}  // namespace horda::test
