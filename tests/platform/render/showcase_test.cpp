// The render showcase scene (what `horda --scene RenderShowcase` opens) loads cleanly,
// draws every kind of thing the renderer knows, and its button sets off the explosion.
#include <gtest/gtest.h>

#include "platform/automation/Console.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace horda {
namespace {

RuntimeOptions showcase_assets() {
    RuntimeOptions o;
    o.extra_asset_roots = {std::string(HORDA_TEST_FIXTURES) + "/../platform/render/fixtures"};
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

}  // namespace
}  // namespace horda
