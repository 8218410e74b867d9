// The render showcase scene (what `horda --scene RenderShowcase` opens) loads cleanly,
// draws every kind of thing the renderer knows, and its button sets off the explosion.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "platform/automation/Console.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/RequireGl.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace horda {
namespace {

RuntimeOptions showcase_assets() {
    RuntimeOptions o;
    o.extra_asset_roots = {std::string(HORDA_TEST_FIXTURES "/../platform/render/fixtures")};
    return o;
}

TEST(RenderShowcase, LoadsDrawsEveryKindAndItsButtonSetsOffTheExplosion) {
    test::TestWorld tw(showcase_assets());
    tw.load("RenderShowcase");
    tw.frames(10);
    EXPECT_EQ(tw.errors(), "");

    auto* render = tw->system<RenderSystem>();
    RenderFrame f;
    render->build_frame(tw.world(), f);
    EXPECT_TRUE(f.has_camera);
    EXPECT_EQ(f.lights.size(), 4u);  // sun first, then the flashlight and two point lights
    EXPECT_EQ(f.lights[0].type, LightData::Type::Directional);
    EXPECT_GE(f.batches.size(), 7u);
    EXPECT_FALSE(f.billboards.empty());  // fire and smoke
    EXPECT_EQ(f.texts.size(), 1u);
    EXPECT_EQ(f.lines.size(), 12u);  // the wire box
    ASSERT_NE(f.ui, nullptr);
    EXPECT_FALSE(f.ui->commands().empty());

    auto* explosion = tw.get<ParticleSystem>("/Explosion");
    ASSERT_NE(explosion, nullptr);
    EXPECT_FALSE(explosion->is_alive());
    Console console(tw.world(), [&](float dt) { tw->frame(dt); });
    const ConsoleResult r = console.execute("click /Canvas/Panel/Button");
    EXPECT_TRUE(r.ok) << r.text;
    tw.frames(2);
    EXPECT_FALSE(explosion->particles().empty());
    EXPECT_EQ(console.execute("text /Canvas/Panel/Button/Label").text, "Explode");
}

// The executable, headless with SDL's offscreen driver, draws the scene with the real
// renderer: the button's colour and label, and the floating text, where the scene puts them.
TEST(RenderShowcase, TheHeadlessExecutableScreenshotsItWithTheRealRenderer) {
    const test::TempDir dir("horda-showcase");
    const std::string png = dir.at("shot.png");
    const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null " + std::string(HORDA_BINARY) +
                                " --headless --seed 1 --data-dir " + dir.at("data") + " --asset-dir " +
                                HORDA_TEST_FIXTURES + "/../platform/render/fixtures --scene RenderShowcase" +
                                " --script - 2>&1 <<'EOF'\nframes 5\nscreenshot " + png + "\nEOF";
    const std::string out = test::run_command(command).output;
    HORDA_REQUIRE_GL_OR_SKIP(out.find("no renderer draws pixels") == std::string::npos) << out;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << out;
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);
    auto at = [&](int x, int y) {
        const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    };
    // The button (x 74..294, y 620..680 from the top) in its red, away from its label.
    const Vec3 button = at(90, 630);
    EXPECT_NEAR(button.r, 0.8f, 0.03f);
    EXPECT_NEAR(button.g, 0.25f, 0.03f);
    EXPECT_NEAR(button.b, 0.15f, 0.03f);
    int label = 0, text = 0;
    for (int y = 630; y < 670; ++y)
        for (int x = 120; x < 250; ++x)
            if (glm::all(glm::greaterThan(at(x, y), Vec3(0.9f)))) ++label;
    // The yellow floating text above the sphere.
    for (int y = 200; y < 260; ++y)
        for (int x = 540; x < 740; ++x) {
            const Vec3 c = at(x, y);
            if (c.r > 0.85f && c.g > 0.75f && c.b < 0.4f) ++text;
        }
    stbi_image_free(px);
    EXPECT_GT(label, 150);
    EXPECT_GT(text, 150);
}

}  // namespace
}  // namespace horda
