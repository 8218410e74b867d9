// Damage receivers: multiplier, clamping, head zones forwarding to the parent, and
// the floating texts each hit shows.
#include "game/combat/Vida.h"

#include <gtest/gtest.h>

#include <cmath>
#include "game/combat/TextoFlotante.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Services.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldText.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// One body and two zones that name it in padreRef. Head has a multiplier of exactly 2 and Arm sits
// just under it at 1.999, so the pair brackets the point where a zone starts to count as a head.
// The camera is both pitched and yawed so that a text copying its orientation can't pass by
// keeping a default one.
const char* kZombie = R"({"objects": [
  {"name": "FirstPersonCharacter", "position": [0, 2, -10], "rotation": [20, 30, 0], "components": [{"type": "Camera"}]},
  {"name": "Zombie", "position": [3, 0, 4], "rotation": [0, 180, 0],
   "components": [{"type": "Vida", "textoFlotante": "player_texto_flotante"}], "children": [
    {"name": "Head", "position": [0, 1.7, 0],
     "components": [{"type": "AudioSource"},
                    {"type": "Vida", "padreRef": "/Zombie", "multiplicadorDanio": 2, "textoFlotante": "player_texto_flotante", "headshot": "head_shot"}]},
    {"name": "Arm", "position": [0.5, 1.2, 0],
     "components": [{"type": "AudioSource"},
                    {"type": "Vida", "padreRef": "/Zombie", "multiplicadorDanio": 1.999, "textoFlotante": "player_texto_flotante", "headshot": "head_shot"}]}]}]})";

// Loads the zombie scene anew for each test, so health, multipliers and floating texts changed by
// one test don't reach the next. No valor is given in the scene; the tests count on the default of
// 100.
class VidaHit : public ::testing::Test {
protected:
    void SetUp() override {
        tw.load_text(kZombie);
        tw.frames(1);
    }
    Vida& at(const std::string& path) { return *tw.get<Vida>(path); }
    // Texts of the floating texts directly under `path`.
    std::vector<std::string> texts_under(const std::string& path) {
        // Children come in list order and the callers read back() as the newest text. Clones
        // already marked for destruction are skipped, so only live texts count.
        std::vector<std::string> out;
        for (const auto& c : tw.find(path)->children())
            if (c->name() == "TextoFlotante(Clone)" && !c->pending_destroy())
                out.push_back(c->get_component<WorldText>()->text);
        return out;
    }
    TestWorld tw;
};

// The label depends on the multiplier: at 1 the text is the health left, while both 0.5 and 2 give
// "HEAD SHOT". danioTotal is damage times multiplier for the latest hit, neither summed over hits
// nor cut to the health available: 45 against 30 leaves valor at 0 but danioTotal at 45.
TEST_F(VidaHit, AppliesMultiplierAndClampsAtZeroShowingHealthAfterTheHit) {
    const struct {
        float start, multiplier, damage, valor, total;
        const char* text;
    } cases[] = {
        {100, 1, 20, 80, 20, "80"}, {100, 0.5f, 25, 87.5f, 12.5f, "HEAD SHOT"},
        {30, 1, 30, 0, 30, "0"},    {30, 1, 45, 0, 45, "0"},
        {0, 1, 10, 0, 10, "0"},     {100, 2, 20, 60, 40, "HEAD SHOT"},  // no parent: double damage
    };
    for (const auto& c : cases) {
        Vida& body = at("/Zombie");
        body.valor = c.start;
        body.multiplicadorDanio = c.multiplier;
        // All cases hit the same body and no frame runs between them, so earlier texts are still
        // there. The check is therefore for one more text than before, not for a fixed count.
        const size_t before = texts_under("/Zombie").size();
        body.RecibirDanio(c.damage);
        EXPECT_FLOAT_EQ(body.valor, c.valor) << c.start << " x" << c.multiplier << " " << c.damage;
        EXPECT_FLOAT_EQ(body.danioTotal, c.total) << c.start << " x" << c.multiplier << " " << c.damage;
        ASSERT_EQ(texts_under("/Zombie").size(), before + 1);
        EXPECT_EQ(texts_under("/Zombie").back(), c.text);
    }
}

// The 20 passed in is not what the body loses. Doubling it would leave 250 - 40 = 210, but the
// body ends at 150, a fixed loss of 100. The head's own valor and danioTotal stay as they were.
// The body's multiplier is 1, so its text is the health left, while the label appears on the head.
TEST_F(VidaHit, HeadZoneForwardsFixedHundredAndShowsTwoTexts) {
    at("/Zombie").valor = 250;
    EXPECT_FALSE(tw.get<AudioSource>("/Zombie/Head")->is_playing());
    at("/Zombie/Head").RecibirDanio(20);
    EXPECT_TRUE(tw.get<AudioSource>("/Zombie/Head")->is_playing());
    EXPECT_FLOAT_EQ(at("/Zombie").valor, 150);
    EXPECT_FLOAT_EQ(at("/Zombie").danioTotal, 100);
    EXPECT_FLOAT_EQ(at("/Zombie/Head").valor, 100);
    EXPECT_FLOAT_EQ(at("/Zombie/Head").danioTotal, 0);
    EXPECT_EQ(texts_under("/Zombie"), std::vector<std::string>{"150"});
    EXPECT_EQ(texts_under("/Zombie/Head"), std::vector<std::string>{"HEAD SHOT"});
}

// A hit of 500 would empty the body's 100 health if any of it got through, so an unchanged valor
// shows that the whole hit is dropped, along with its texts and sound.
TEST_F(VidaHit, OtherZonesDropEveryHit) {
    for (float m : {1.0f, 1.5f, 1.999f}) {
        at("/Zombie/Arm").multiplicadorDanio = m;
        at("/Zombie/Arm").RecibirDanio(500);
        EXPECT_FLOAT_EQ(at("/Zombie").valor, 100) << m;
        EXPECT_FLOAT_EQ(at("/Zombie/Arm").valor, 100) << m;
    }
    EXPECT_TRUE(texts_under("/Zombie").empty());
    EXPECT_TRUE(texts_under("/Zombie/Arm").empty());
    EXPECT_FALSE(tw.get<AudioSource>("/Zombie/Arm")->is_playing());
}

TEST_F(VidaHit, ZoneWhoseParentIsGoneTakesTheHitItself) {
    Ref<Vida> head = &at("/Zombie/Head");
    // Only the Vida component is destroyed. The Zombie object stays, so the Head below it survives
    // and its path still resolves.
    tw->destroy(tw.get<Vida>("/Zombie"));
    tw.frames(1);
    ASSERT_TRUE(head);
    head->RecibirDanio(20);
    // With no parent to forward to, the head applies its own multiplier: 100 - 20 x 2 = 60.
    EXPECT_FLOAT_EQ(head->valor, 60);
    EXPECT_EQ(texts_under("/Zombie/Head"), std::vector<std::string>{"HEAD SHOT"});
}

// Level data whose head zones lead back to themselves (a zone its own parent, or two
// zones each other's parent): the hit is dropped with an error instead of going round
// until the stack runs out.
TEST(VidaCycle, HeadZonesThatLeadBackToThemselvesDropTheHit) {
    TestWorld tw;
    tw.load_text(R"({"objects": [
      {"name": "Self", "components": [{"type": "Vida", "padreRef": "/Self", "multiplicadorDanio": 2}]},
      {"name": "A", "components": [{"type": "Vida", "padreRef": "/B", "multiplicadorDanio": 2}]},
      {"name": "B", "components": [{"type": "Vida", "padreRef": "/A", "multiplicadorDanio": 2}]}]})");
    tw.frames(1);
    for (const char* path : {"/Self", "/A", "/B"}) {
        tw.get<Vida>(path)->RecibirDanio(20);
        tw.get<Vida>(path)->RecibirDanio(20);  // a second hit finds the zone as before
    }
    // Health is read only after all the zones have been hit, because a hit on /A leads to /B and
    // back, and either one could have lost health.
    for (const char* path : {"/Self", "/A", "/B"}) EXPECT_FLOAT_EQ(tw.get<Vida>(path)->valor, 100) << path;
    EXPECT_NE(tw.errors().find("padreRef forma un ciclo"), std::string::npos);
}

// Follows one text through its life: created at the receiver, lifted and turned on its first
// frame, turned again on later frames, then destroyed.
TEST_F(VidaHit, FloatingTextRisesFacesTheCameraAndExpires) {
    at("/Zombie").RecibirDanio(10);
    SceneObject* texto = tw.find("/Zombie/TextoFlotante(Clone)");
    ASSERT_NE(texto, nullptr);
    EXPECT_NEAR(glm::distance(texto->position(), tw.find("/Zombie")->position()), 0,
                1e-5);  // at the receiver
    // The raw pointer can't tell when the object is destroyed; this Ref turns false, which the
    // last check relies on.
    Ref<SceneObject> alive = texto;
    tw.frames(1);
    const SceneObject& cam = *tw.find("/FirstPersonCharacter");
    const Vec3 lifted = texto->local_position();
    EXPECT_NEAR(glm::distance(lifted, Vec3(0, 1, 0)), 0, 1e-5);  // one unit up in the receiver's frame
    // Forward and up together fix the whole rotation, roll included. The text takes the camera's
    // orientation and does not aim at the camera's position.
    EXPECT_NEAR(glm::distance(texto->forward(), cam.forward()), 0, 1e-4);
    EXPECT_NEAR(glm::distance(texto->up(), cam.up()), 0, 1e-4);

    // The camera turns: the text follows on its next frame.
    tw.find("/FirstPersonCharacter")->set_euler_angles(Vec3(-10, 200, 0));
    tw.frames(1);
    EXPECT_NEAR(glm::distance(texto->forward(), cam.forward()), 0, 1e-4);
    EXPECT_EQ(texto->local_position(), lifted);  // lifted once only

    // Gone 1 s of game time after its first frame.
    tw.run_for(0.9f);
    // At 30 frames a second the text is about 0.93 s past its first frame here, still under its 1
    // s life. The next 0.1 s takes it to about 1.03 s.
    EXPECT_TRUE(alive);
    tw.run_for(0.1f);
    EXPECT_FALSE(alive);
}

// A text lifted over a zombie's head, seen from close by, would sit in the HUD's top band:
// it comes down until its top edge is under the band, and goes back up to where it was
// lifted when the player steps back; far away it stays where it was lifted.
TEST(TextoFlotanteBanda, StaysUnderTheTopBandOfTheScreen) {
    TestWorld tw;
    tw.load_text(R"({"objects": [
      {"name": "FirstPersonCharacter", "position": [0, 1.6, 0], "components": [{"type": "Camera", "fov": 60}]},
      {"name": "Zombie", "position": [0, 0, 1.5], "children": [
        {"name": "T", "components": [{"type": "WorldText", "text": "66", "size": 0.3},
                                     {"type": "TextoFlotante", "tiempoDeVida": 30, "offsit": [0, 2.15, 0]}]}]}]})");
    tw.frames(1);
    const Camera& cam = *tw.get<Camera>("/FirstPersonCharacter");
    const AppServices& app = tw.world().app();
    const float aspect = float(app.screen_width) / float(app.screen_height);
    const float tan_half = std::tan(glm::radians(cam.fov) * 0.5f);
    // The top edge of the text on the screen, -1 (bottom) to 1 (top).
    auto top = [&] {
        const Vec4 c = cam.projection(aspect) * cam.view() * Vec4(tw.find("/Zombie/T")->position(), 1);
        return c.y / c.w + 0.15f / (c.w * tan_half);
    };
    const struct {
        float distance;
        bool lowered;
    } cases[] = {{1.5f, true}, {3, false}, {1.2f, true}, {12, false}};
    for (const auto& c : cases) {
        tw.find("/Zombie")->set_position(Vec3(0, 0, c.distance));
        tw.frames(1);
        const float lifted_y = 2.15f;
        const float y = tw.find("/Zombie/T")->position().y;
        if (c.lowered) {
            EXPECT_NEAR(top(), 0.6f, 1e-3) << c.distance << " m: its top at the band's lower edge";
            EXPECT_LT(y, lifted_y - 0.05f) << c.distance;
        } else {
            EXPECT_LT(top(), 0.6f) << c.distance;
            EXPECT_NEAR(y, lifted_y, 1e-4) << c.distance << " m: where it was lifted";
        }
    }
}

// P has no text template, so a hit lowers its health but adds no child. Q has a TextoFlotante in a
// scene with no camera, so it keeps its yaw of 45 and still expires after its own 0.5 s. Neither
// absence is logged as an error.
TEST(VidaAlone, WithoutTemplateOrCameraItStillWorks) {
    TestWorld tw;
    tw.load_text(R"({"objects": [{"name": "P", "components": [{"type": "Vida"}]},
                                 {"name": "Q", "rotation": [0, 45, 0], "components": [{"type": "TextoFlotante", "tiempoDeVida": 0.5}]}]})");
    tw.frames(1);
    tw.get<Vida>("/P")->RecibirDanio(30);
    EXPECT_FLOAT_EQ(tw.get<Vida>("/P")->valor, 70);
    EXPECT_EQ(tw.find("/P")->child_count(), 0u);
    Ref<SceneObject> q = tw.find("/Q");
    tw.frames(3);
    EXPECT_NEAR(q->euler_angles().y, 45, 1e-3);  // no camera: keeps its orientation
    tw.run_for(0.5f);
    EXPECT_FALSE(q);
    EXPECT_EQ(tw.errors(), "");
}

}  // namespace
}  // namespace horda::test
