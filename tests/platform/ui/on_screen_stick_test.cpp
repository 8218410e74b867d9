// The on-screen joystick: circular travel, the finger that owns it, release and hiding.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

using namespace ui;

// The stick's base is 200 x 200 at (-400, -200) from the canvas centre: on a
// 1280 x 720 screen its centre is at (240, 160). Radius 100 canvas units.
class StickTest : public ::testing::Test {
protected:
    void load(int screen_width, int screen_height) {
        AppServices& app = tw->app();
        app.screen_width = screen_width;
        app.screen_height = screen_height;
        app.safe_x = app.safe_y = 0;
        app.safe_w = static_cast<float>(screen_width);
        app.safe_h = static_cast<float>(screen_height);
        tw.load_text(scene(Json::array({canvas(
            "UI", {stretched("Fondo", {image()}),
                   rect("Base", {-400, -200}, {200, 200},
                        {image(), {{"type", "OnScreenStick"}, {"radius", 100}, {"knob", "/UI/Base/Perilla"}}},
                        {rect("Perilla", {0, 0}, {80, 80}, {image()})})})})));
        tw.frames(1);
        stick = tw.get<OnScreenStick>("/UI/Base");
        knob = tw.get<RectTransform>("/UI/Base/Perilla");
    }
    UiSystem& ui() { return *tw->system<UiSystem>(); }
    void step(void (UiSystem::*what)(int, Vec2), int id, Vec2 p) {
        (ui().*what)(id, p);
        tw.frames(1);
    }

    TestWorld tw;
    OnScreenStick* stick = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(StickTest, FingerOffsetGivesAValueInsideTheUnitCircle) {
    load(1280, 720);
    const Vec2 centre{240, 160};
    EXPECT_EQ(stick->value(), Vec2(0));
    step(&UiSystem::pointer_down, 0, centre + Vec2(10, 0));
    // Follows from the press, before any drag was recognised.
    EXPECT_NEAR(stick->horizontal(), 0.1f, 1e-5f);

    const float d = std::sqrt(0.5f);
    struct Case {
        Vec2 offset;
        Vec2 value;
    };
    const Case cases[] = {
        {{60, 80}, {0.6f, 0.8f}},    // exactly on the rim
        {{-30, 40}, {-0.3f, 0.4f}},  // inside
        {{300, 0}, {1, 0}},          // far right, clamped
        {{0, -250}, {0, -1}},        // far down
        {{900, 900}, {d, d}},        // a far diagonal stays on the circle, not at the corner
        {{-500, 500}, {-d, d}},
    };
    for (const Case& c : cases) {
        step(&UiSystem::pointer_move, 0, centre + c.offset);
        EXPECT_NEAR(stick->horizontal(), c.value.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(stick->vertical(), c.value.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_LE(glm::length(stick->value()), 1.0f + 1e-6f);
        // The knob travels with the value, at most the radius from its rest place.
        EXPECT_NEAR(knob->anchored_position.x, c.value.x * 100, 1e-3f);
        EXPECT_NEAR(knob->anchored_position.y, c.value.y * 100, 1e-3f);
    }

    // Released far away: back to rest at once, knob included.
    step(&UiSystem::pointer_up, 0, centre + Vec2(900, 900));
    EXPECT_EQ(stick->value(), Vec2(0));
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(knob->anchored_position, Vec2(0));
    EXPECT_EQ(knob->object().position(), Vec3(240, 160, 0));
}

TEST_F(StickTest, RadiusIsInCanvasUnitsOnAScaledScreen) {
    load(2560, 1440);  // scale 2: the centre is at (480, 320), the radius 200 pixels
    step(&UiSystem::pointer_down, 5, {480 + 100, 320});
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-5f);
    step(&UiSystem::pointer_move, 5, {480, 320 - 400});
    EXPECT_NEAR(stick->vertical(), -1.0f, 1e-5f);
}

TEST_F(StickTest, OnlyTheFingerThatTookItMovesIt) {
    load(1280, 720);
    step(&UiSystem::pointer_down, 0, {240 + 50, 160});
    // A second finger pressing the stick, then moving and lifting, changes nothing.
    step(&UiSystem::pointer_down, 1, {240, 160 + 50});
    step(&UiSystem::pointer_move, 1, {240, 160 - 90});
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(stick->vertical(), 0.0f, 1e-5f);
    step(&UiSystem::pointer_up, 1, {240, 160 - 90});
    EXPECT_TRUE(stick->held());
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-5f);
    step(&UiSystem::pointer_up, 0, {240 + 50, 160});
    EXPECT_EQ(stick->value(), Vec2(0));
}

TEST_F(StickTest, HidingTheStickOrPausingTheAppLetsGo) {
    load(1280, 720);
    step(&UiSystem::pointer_down, 0, {240 + 90, 160});
    ASSERT_NEAR(stick->horizontal(), 0.9f, 1e-5f);
    tw.find("/UI/Base")->set_active(false);
    EXPECT_EQ(stick->value(), Vec2(0));
    tw.find("/UI/Base")->set_active(true);
    EXPECT_EQ(stick->value(), Vec2(0));
    step(&UiSystem::pointer_up, 0, {240 + 90, 160});

    step(&UiSystem::pointer_down, 2, {240, 160 + 90});
    ASSERT_NEAR(stick->vertical(), 0.9f, 1e-5f);
    tw->app_paused(true);  // the finger lifts while the app is away
    EXPECT_EQ(stick->value(), Vec2(0));
    EXPECT_FALSE(ui().pointer_is_down(2));
}

// A floating stick: its rectangle is the zone (the left 400 x 720 of the screen), the ring
// (200 x 200, resting at (150, 150) from the zone's bottom-left corner) comes to where the
// thumb lands, kept whole inside the zone, and the value is measured from there.
TEST_F(StickTest, AFloatingStickComesToTheThumbAndGoesBackToRest) {
    tw.load_text(scene(Json::array({canvas(
        "UI", {rect("Zona", {-440, 0}, {400, 720},
                    {image(),
                     {{"type", "OnScreenStick"},
                      {"radius", 80},
                      {"floating", true},
                      {"base", "/UI/Zona/Aro"},
                      {"knob", "/UI/Zona/Aro/Perilla"}}},
                    {rect("Aro", {150, 150}, {200, 200}, Json::array(), {rect("Perilla", {0, 0}, {80, 80})},
                          {{"anchor_min", {0, 0}}, {"anchor_max", {0, 0}}})})})})));
    tw.frames(1);
    stick = tw.get<OnScreenStick>("/UI/Zona");
    const auto aro = [&] { return Vec2(tw.find("/UI/Zona/Aro")->position()); };
    const auto perilla = [&] { return Vec2(tw.find("/UI/Zona/Aro/Perilla")->position()); };
    const Vec2 reposo = aro();
    ASSERT_NEAR(reposo.x, 150, 1e-3f);
    ASSERT_NEAR(reposo.y, 150, 1e-3f);

    const struct {
        Vec2 thumb, centre;
    } cases[] = {
        {{200, 450}, {200, 450}},  // above the ring at rest: the ring comes up
        {{20, 700}, {100, 620}},   // in the corner: the ring stays whole inside the zone
        {{150, 150}, {150, 150}},  // on the ring at rest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.thumb.x << ", " << c.thumb.y);
        step(&UiSystem::pointer_down, 3, c.thumb);
        EXPECT_NEAR(glm::distance(aro(), c.centre), 0, 1e-3f);
        const auto expected = [&](Vec2 finger) {
            const Vec2 v = (finger - c.centre) / 80.0f;
            return glm::length(v) > 1 ? glm::normalize(v) : v;
        };
        EXPECT_NEAR(glm::distance(stick->value(), expected(c.thumb)), 0, 1e-4f);
        step(&UiSystem::pointer_move, 3, c.thumb + Vec2(0, 40));
        EXPECT_NEAR(glm::distance(stick->value(), expected(c.thumb + Vec2(0, 40))), 0, 1e-4f);
        EXPECT_NEAR(glm::distance(perilla(), c.centre + stick->value() * 80.0f), 0,
                    1e-3f);  // the knob rides the ring
        step(&UiSystem::pointer_up, 3, c.thumb + Vec2(0, 40));
        EXPECT_EQ(stick->value(), Vec2(0));
        EXPECT_NEAR(glm::distance(aro(), reposo), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(perilla(), reposo), 0, 1e-3f);
    }
}

}  // namespace
}  // namespace horda::test
