// The blood vignette of a hit taken: as strong as the health lost, hits in a row adding
// up to full, fading by half every `mediaVida`; the direction arc beside it.
#include "game/player/IndicadorDanio.h"

#include <gtest/gtest.h>

#include "game/combat/Vida.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

const char* kVisor = R"({"objects": [
  {"name": "Jugador", "tag": "Player", "components": [{"type": "Vida", "valor": 100}]},
  {"name": "Zombi", "position": [0, 0, 3]},
  {"name": "Visor", "components": [{"type": "Canvas"},
     {"type": "IndicadorDanio", "imagen": "/Visor/Danio", "jugador": "/Jugador", "vineta": "/Visor/Sangre",
      "danioPleno": 50, "mediaVida": 0.25}], "children": [
    {"name": "Sangre", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0.8]}]},
    {"name": "Danio", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image", "color": [1, 1, 1, 0.9]}]}]}]})";

class Vineta : public ::testing::Test {
protected:
    void SetUp() override {
        tw.load_text(kVisor);
        tw.frames(1);
    }
    float alfa() { return tw.get<Image>("/Visor/Sangre")->color.a; }
    void golpe(float danio) {
        tw.get<IndicadorDanio>("/Visor")->Golpe(tw.find("/Zombi")->position());
        tw.get<Vida>("/Jugador")->RecibirDanio(danio);
        tw.frames(1);
    }
    TestWorld tw;
};

TEST_F(Vineta, ItsStrengthFollowsTheDamageTaken) {
    // The alpha seen on the frame after the hit: the image's own 0.8 times the strength,
    // which has faded for one frame (1/30 s at a half-life of 0.25 s).
    const float frame = std::exp2(-(1.0f / 30.0f) / 0.25f);
    const struct {
        float danio, alfa;
    } cases[] = {
        {10, 0.8f * 0.2f * frame}, {25, 0.8f * 0.5f * frame}, {50, 0.8f * frame}, {90, 0.8f * frame}};
    for (const auto& c : cases) {
        tw.get<Vida>("/Jugador")->valor = 100;
        tw.run_for(3);  // the last one has faded
        ASSERT_FLOAT_EQ(alfa(), 0) << c.danio;
        golpe(c.danio);
        EXPECT_NEAR(alfa(), c.alfa, 1e-3) << c.danio << " points of damage";
    }
}

TEST_F(Vineta, HitsInARowAddUpAndItFadesByHalfEveryHalfLife) {
    golpe(25);
    const float una = alfa();
    golpe(25);
    EXPECT_GT(alfa(), 1.8f * una) << "a second bite at once nearly doubles it";
    golpe(25);
    EXPECT_LE(alfa(), 0.8f + 1e-6f) << "never past the image's own alpha";
    const float lleno = alfa();
    tw.run_for(0.25f);
    EXPECT_NEAR(alfa(), lleno * 0.5f, 0.03f);
    tw.run_for(2);
    EXPECT_FLOAT_EQ(alfa(), 0);
    // Health given back is no hit.
    tw.get<Vida>("/Jugador")->valor = 100;
    tw.frames(2);
    EXPECT_FLOAT_EQ(alfa(), 0);
}

TEST_F(Vineta, TheArcStillShowsTheSideOfTheHit) {
    golpe(25);
    EXPECT_TRUE(tw.find("/Visor/Danio")->active_self());
    EXPECT_EQ(tw.get<Image>("/Visor/Danio")->texture, "ui/hud/danio_0.png");  // in front
    EXPECT_NEAR(tw.get<Image>("/Visor/Danio")->color.a, 0.9f, 1e-4) << "full while the vignette fades";
}

}  // namespace
}  // namespace horda::test
