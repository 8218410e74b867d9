// Flickering lights and the flashlight: waits in game time, the steady blink, a switch
// per frame at zero waits, the pause, and the flashlight's button.
#include <gtest/gtest.h>

#include "game/props/Linterna.h"
#include "game/props/LuzIntermitente.h"
#include "platform/render/Light.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Runs lamps and a flashlight inside a headless test level and checks when their Light turns on
// and off. The lamp tests build a one-object level whose Light and LuzIntermitente sit on the same
// object, with the two waits written into the level data. They then step frames and read the
// Light's enabled flag, because the switching is seen through the Light and not through the
// component. The flashlight test uses a level of its own, where the component sits apart from the
// light and names it by path.
std::string lamp_scene(float lo, float hi) {
    return R"({"objects": [{"name": "Lampara", "components": [{"type": "Light", "kind": "point"},
        {"type": "LuzIntermitente", "minEspera": )" +
           std::to_string(lo) + R"(, "maxEspera": )" + std::to_string(hi) + "}]}]}";
}

// The game times at which the light switched, over `frames` frames.
std::vector<double> switch_times(TestWorld& tw, int frames) {
    Light& light = *tw.get<Light>("/Lampara");
    std::vector<double> out;
    // Taken before the first frame, so a switch made during that frame is counted too; the
    // zero-wait test needs this to reach 20 switches in 20 frames.
    bool last = light.enabled();
    for (int i = 0; i < frames; ++i) {
        tw.frames(1);
        // The time is read after the frame has run, so a switch is dated to the frame that showed
        // it.
        if (light.enabled() != last) out.push_back(tw->time().time());
        last = light.enabled();
    }
    return out;
}

TEST(LuzIntermitente, EqualBoundsOfHalfASecondBlinkWithASteadyPeriodOfOneSecond) {
    TestWorld tw;
    tw.load_text(lamp_scene(0.5f, 0.5f));
    const bool first = tw.get<Light>("/Lampara")->enabled();
    // A frame is 1/30 s of game time, so 151 frames last about 5.03 s and hold the ten switches at
    // 0.5, 1.0 and so on up to 5.0.
    const std::vector<double> t = switch_times(tw, 151);  // just over 5 s
    ASSERT_EQ(t.size(), 10u);
    // The tolerance is half a frame, so a gap one frame longer or shorter than 15 frames fails.
    for (size_t i = 1; i < t.size(); ++i) EXPECT_NEAR(t[i] - t[i - 1], 0.5, 1.0 / 60) << i;
    // On until the first switch (it kept its level-data state), then off half a second, on half a second.
    EXPECT_TRUE(first);
    EXPECT_NEAR(t[0], 0.5, 1.0 / 30 + 1e-6);
}

TEST(LuzIntermitente, ZeroBoundsSwitchOncePerFrame) {
    TestWorld tw;
    tw.load_text(lamp_scene(0, 0));
    EXPECT_EQ(switch_times(tw, 20).size(), 20u);
}

TEST(LuzIntermitente, WaitsAreDrawnWithinTheBoundsAndFreezeWhileTheGameIsPaused) {
    TestWorld tw;
    tw.load_text(lamp_scene(0.2f, 0.6f));
    const std::vector<double> t = switch_times(tw, 300);
    ASSERT_GE(t.size(), 10u);
    bool varied = false;
    for (size_t i = 1; i < t.size(); ++i) {
        EXPECT_GE(t[i] - t[i - 1], 0.2 - 1e-6) << i;
        // A wait can end between two frames and shows at the next one, so a gap may exceed the
        // upper bound by up to one frame, but may not fall short of the lower bound.
        EXPECT_LE(t[i] - t[i - 1], 0.6 + 1.0 / 30 + 1e-6) << i;
        // 0.05 s is more than one frame, so rounding to frames cannot by itself make equal waits
        // look varied.
        varied = varied || std::abs((t[i] - t[i - 1]) - (t[1] - t[0])) > 0.05;
    }
    EXPECT_TRUE(varied) << "each wait is drawn afresh";
    // At scale 0 frames still run but game time stands still; 60 frames would otherwise cover 2 s,
    // over three of the longest waits.
    tw->time().set_scale(0);
    const bool paused_state = tw.get<Light>("/Lampara")->enabled();
    tw.frames(60);
    EXPECT_EQ(tw.get<Light>("/Lampara")->enabled(), paused_state);
    tw->time().set_scale(1);
    // 30 frames are 1 s, longer than the 0.6 s maximum, so a wait that resumes must end within
    // them.
    EXPECT_FALSE(switch_times(tw, 30).empty());
}

TEST(LuzIntermitente, ALampLeavesTheGamesRandomNumbersAsTheyWere) {
    // Both worlds start from the same seed and run the same number of frames, so their next values
    // match only if the lamp took nothing from the world's generator.
    auto next_draw = [](const std::string& scene) {
        RuntimeOptions o;
        o.seed = 5;
        TestWorld tw(o);
        tw.load_text(scene);
        tw.frames(60);
        return tw->random().value();
    };
    EXPECT_EQ(next_draw(lamp_scene(0, 0.1f)), next_draw(R"({"objects": []})"));
}

TEST(LuzIntermitente, WithoutALightItStaysInertWithItsMessage) {
    TestWorld tw;
    tw.load_text(R"({"objects": [{"name": "Lampara", "components": [{"type": "LuzIntermitente"}]}]})");
    tw.frames(2);
    EXPECT_NE(tw.errors().find("La luz intermitente no tiene componente Light"), std::string::npos)
        << tw.errors();
}

const char* kLinterna = R"({"objects": [
  {"name": "FirstPersonCharacter", "components": [{"type": "Camera"}], "children": [
    {"name": "Linterna", "components": [{"type": "Light", "kind": "spot", "enabled": false}]}]},
  {"name": "ControlLinterna", "components": [{"type": "Linterna", "linterna": "/FirstPersonCharacter/Linterna"}]}]})";

TEST(Linterna, IsOnWhenTheLevelBeginsAndTwoPressesReturnItToWhereItWas) {
    TestWorld tw;
    tw.load_text(kLinterna);
    Light& light = *tw.get<Light>("/FirstPersonCharacter/Linterna");
    EXPECT_FALSE(light.enabled()) << "switched on before the first frame, not at load";
    tw.frames(1);
    EXPECT_TRUE(light.enabled());
    Linterna& linterna = *tw.get<Linterna>("/ControlLinterna");
    // The light is set directly, without telling the flashlight, so a press has to invert the
    // light's present state; a remembered on/off flag would fail from one of the two starts.
    for (const bool from : {true, false}) {
        light.set_enabled(from);
        linterna.EncenderLinterna();
        EXPECT_EQ(light.enabled(), !from);
        linterna.EncenderLinterna();
        EXPECT_EQ(light.enabled(), from);
    }
}

}  // namespace
}  // namespace horda::test
