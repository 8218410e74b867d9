// The stand-in advert on screen: drawn over the scene, swallowing presses, closed by a
// tap on its close button once the countdown is over (or skipped), and visible to the
// automation console, on a desktop screen and a notched phone.
#include "platform/ads/AdvertOverlay.h"

#include <gtest/gtest.h>

#include "platform/ads/StandInAdService.h"
#include "platform/automation/Console.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/ui/UiProbe.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

using namespace ui;

// Writes down every notification it receives.
class AdJournal : public Component, public AdListener {
public:
    std::vector<std::string> lines;
    void on_ads_ready(const std::string& p) override { lines.push_back("ready " + p); }
    void on_ads_error(const std::string& m) override { lines.push_back("error " + m); }
    void on_ads_start(const std::string& p) override { lines.push_back("start " + p); }
    void on_ads_finish(const std::string& p, ShowResult r) override {
        lines.push_back("finish " + p + " " + show_result_name(r));
    }
    bool has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// A point of the scene's button inside every safe area, away from the advert's buttons.
const Vec2 kSceneSpot{300, 300};

struct Screen {
    const char* name;
    int w, h;
    float sx, sy, sw, sh;  // safe area
};

class AdvertOverlayTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        UiProbe::register_type(Registry::instance());
        const Screen& s = GetParam();
        AppServices& app = tw->app();
        app.screen_width = s.w;
        app.screen_height = s.h;
        app.safe_x = s.sx;
        app.safe_y = s.sy;
        app.safe_w = s.sw;
        app.safe_h = s.sh;
        app.headless = false;  // a person in front of the screen: nothing ends by itself
        // A scene whose whole screen is one button.
        const Json scene = {
            {"objects",
             Json::array({canvas("UI", {stretched("Boton", {image(), button(Json::array({binding(
                                                                         "/Receptor", "Avisar")}))})}),
                          {{"name", "Receptor"}, {"components", Json::array({probe()})}}})}};
        tw.load_text(scene.dump());
        SceneObject* oyente = tw->create_object("Oyente");
        tw->keep_across_loads(*oyente);  // it hears the advert that outlives a scene
        journal = oyente->add_component<AdJournal>();
        ads().configure_placement("AnuncioInter", PlacementSettings{true, "Thanks for playing"});
        ads().add_listener(*journal);
        ads().initialise("1234567", true);
        tw.frames(1);
    }
    StandInAdService& ads() { return StandInAdService::of(tw.world()); }
    UiSystem& ui() { return *tw->system<UiSystem>(); }
    std::vector<std::string>& presses() { return tw.get<UiProbe>("/Receptor")->events; }
    Vec2 centre_of(const std::string& path) { return tw.get<RectTransform>(path)->world_rect().center(); }
    void tap(Vec2 p) {
        ui().pointer_down(pointer_ids::kMouseLeft, p);
        ui().pointer_up(pointer_ids::kMouseLeft, p);
        tw.frames(1);
    }
    // Every drawn text of this frame.
    std::vector<std::string> drawn_texts() {
        std::vector<std::string> out;
        for (const DrawCommand2D& c : ui().draw_list().commands())
            if (c.kind == DrawCommand2D::Kind::Text) out.push_back(c.text);
        return out;
    }
    bool drawn(const std::string& text) {
        const auto t = drawn_texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // The rectangle lies inside the screen's safe area (origin bottom-left).
    void expect_inside_safe_area(const std::string& path) {
        const UiRect r = tw.get<RectTransform>(path)->world_rect();
        const Screen& s = GetParam();
        EXPECT_GE(r.min.x, s.sx - 0.5f) << path;
        EXPECT_GE(r.min.y, s.sy - 0.5f) << path;
        EXPECT_LE(r.max.x, s.sx + s.sw + 0.5f) << path;
        EXPECT_LE(r.max.y, s.sy + s.sh + 0.5f) << path;
    }

    TestWorld tw;
    AdJournal* journal = nullptr;
};

TEST_P(AdvertOverlayTest, TheAdvertCoversTheSceneUntilItsCloseButtonIsTapped) {
    tap(kSceneSpot);
    ASSERT_EQ(presses().size(), 1u);  // the scene's button works before the advert

    ads().show("Monedas");
    tw.frames(1);
    EXPECT_TRUE(journal->has("start Monedas"));
    EXPECT_TRUE(drawn(StandInAdService::kUntitled));  // a title, never the raw placement name
    EXPECT_FALSE(drawn("Monedas"));
    EXPECT_TRUE(drawn("5"));
    EXPECT_FALSE(tw.find("/AdvertOverlay/Panel/Skip")->active_self());  // the coin advert cannot be skipped
    for (const char* path : {"/AdvertOverlay/Panel/Close", "/AdvertOverlay/Panel/Frame"})
        expect_inside_safe_area(path);
    const UiRect close = tw.get<RectTransform>("/AdvertOverlay/Panel/Close")->world_rect();
    EXPECT_GE(close.size().y, 0.07f * GetParam().h);  // big enough for a thumb

    // Presses on the scene and on the close button before the countdown is over do nothing.
    tap(kSceneSpot);
    tap(centre_of("/AdvertOverlay/Panel/Close"));
    EXPECT_EQ(presses().size(), 1u);
    EXPECT_TRUE(ads().showing());

    tw.run_for(StandInAdService::kAdvertSeconds);
    EXPECT_TRUE(ads().can_close());
    EXPECT_FALSE(drawn("1"));
    EXPECT_TRUE(drawn("The advert has ended"));
    tap(centre_of("/AdvertOverlay/Panel/Close"));
    EXPECT_FALSE(ads().showing());
    tw.frames(1);
    EXPECT_TRUE(journal->has("finish Monedas Finished"));
    EXPECT_FALSE(drawn(StandInAdService::kUntitled));

    tap(kSceneSpot);
    EXPECT_EQ(presses().size(), 2u);  // the scene is back
}

TEST_P(AdvertOverlayTest, TheInterstitialCanBeSkippedAtOnce) {
    ads().show("AnuncioInter");
    tw.frames(1);
    ASSERT_TRUE(tw.find("/AdvertOverlay/Panel/Skip")->active_in_hierarchy());
    expect_inside_safe_area("/AdvertOverlay/Panel/Skip");
    tap(centre_of("/AdvertOverlay/Panel/Skip"));
    tw.frames(1);
    EXPECT_TRUE(journal->has("finish AnuncioInter Skipped"));
    EXPECT_FALSE(ads().showing());
}

TEST_P(AdvertOverlayTest, TheConsoleSeesAndPressesTheAdvert) {
    Console console(tw.world(), [this](float dt) { tw->frame(dt); });
    EXPECT_EQ(console.execute("ad").text, "idle");
    ads().show("AnuncioInter");
    console.execute("frames 1");
    EXPECT_EQ(console.execute("active /AdvertOverlay").text, "true");
    EXPECT_EQ(console.execute("text /AdvertOverlay/Panel/Frame/Placement").text,
              "Thanks for playing");  // its title, not its name
    EXPECT_EQ(console.execute("ad").text, "showing AnuncioInter 5 skippable");
    // Closing before the end of the countdown is refused with the reason.
    const ConsoleResult early = console.execute("click /AdvertOverlay/Panel/Close");
    EXPECT_FALSE(early.ok);
    EXPECT_NE(early.text.find("not interactable"), std::string::npos) << early.text;
    EXPECT_TRUE(console.execute("wait 5").ok);
    EXPECT_EQ(console.execute("ad").text, "showing AnuncioInter 0 closable skippable");
    EXPECT_TRUE(console.execute("click /AdvertOverlay/Panel/Close").ok);
    console.execute("frames 1");
    EXPECT_EQ(console.execute("active /AdvertOverlay").text, "false");
    EXPECT_TRUE(journal->has("finish AnuncioInter Finished"));
}

TEST_P(AdvertOverlayTest, TheAdvertStaysOnScreenAcrossASceneLoad) {
    ads().show("Monedas");
    tw.frames(1);
    tw.load_text(R"({"objects": [{"name": "Otra"}]})", "Otra");
    tw.frames(1);
    EXPECT_TRUE(ads().showing());
    EXPECT_TRUE(drawn(StandInAdService::kUntitled));
    tw.run_for(StandInAdService::kAdvertSeconds);
    tap(centre_of("/AdvertOverlay/Panel/Close"));
    tw.frames(1);
    EXPECT_TRUE(journal->has("finish Monedas Finished"));
}

// Keys and gamepads: the advert holds the focus (nothing of the scene under it); the skip
// button has it during the countdown, the close button as soon as it can be pressed.
TEST_P(AdvertOverlayTest, KeysAndGamepadsPressTheAdvertsButtons) {
    ads().show("AnuncioInter");
    tw.frames(1);
    ASSERT_NE(ui().focused(), nullptr);
    EXPECT_EQ(ui().focused()->path(), "/AdvertOverlay/Panel/Skip");
    tw.run_for(StandInAdService::kAdvertSeconds + 0.5f);
    EXPECT_EQ(ui().focused()->path(), "/AdvertOverlay/Panel/Close");
    ui().navigate(UiNavigation::Submit);
    tw.frames(2);
    EXPECT_TRUE(journal->has("finish AnuncioInter Finished"));
    EXPECT_EQ(ui().focused(), nullptr);
    EXPECT_TRUE(presses().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, AdvertOverlayTest,
                         ::testing::Values(Screen{"Desktop", 1280, 720, 0, 0, 1280, 720},
                                           Screen{"NotchedPhone", 2340, 1080, 96, 0, 2148, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horda::test
