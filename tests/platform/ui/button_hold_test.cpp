// A held button: its press and release bindings pair up however the hold ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/automation/Console.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UiProbe.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

using namespace ui;
using Journal = std::vector<std::string>;

// On a 1280 x 720 screen the button covers x 540..740, y 310..410.
class ButtonHoldTest : public ::testing::Test {
public:  // the table's actions reach in
    // Also called by hand for each row of the case table: loading the scene again gives an empty
    // journal and a button that is visible, enabled and interactable.
    void SetUp() override {
        UiProbe::register_type(Registry::instance());
        // In the journal, "Recibir 1" marks the start of a hold, "Recibir 2" its end and "Avisar"
        // a click, so one list shows both pairing and order.
        Json extra = {{"on_press", {binding("/Receptor", "Recibir", 1)}},
                      {"on_release", {binding("/Receptor", "Recibir", 2)}}};
        tw.load_text(scene(Json::array({
            {{"name", "Receptor"}, {"components", {probe()}}},
            canvas("UI", {rect("Boton", {0, 0}, {200, 100},
                               {image(), button({binding("/Receptor", "Avisar")}, extra)})}),
        })));
        tw.frames(1);
    }
    // A failed command is reported with its line, but the test goes on: gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    std::string run(const std::string& line) {
        const ConsoleResult r = console.execute(line);
        EXPECT_TRUE(r.ok) << line << ": " << r.text;
        return r.text;
    }
    // Looked up on each call, because a reference kept across a repeated SetUp would belong to the
    // previous scene.
    Journal& journal() { return tw.get<UiProbe>("/Receptor")->events; }
    Button& boton() { return *tw.get<Button>("/UI/Boton"); }

    // Must stay declared before the console, whose initializer already uses this world.
    TestWorld tw;
    Console console{tw.world(), [this](float dt) { tw->frame(dt); }};
};

TEST_F(ButtonHoldTest, TwoFingersMakeOneHoldAndATapStillClicks) {
    run("touch down 0 600 350");
    // The second frame, with the finger still, would show a press binding that repeats while held.
    tw.frames(2);
    EXPECT_EQ(journal(), Journal({"Recibir 1"}));
    EXPECT_TRUE(boton().pressed());
    // The second finger lands on a button already held, so no second "Recibir 1" is expected.
    run("touch down 1 700 380");
    tw.frames(1);
    run("touch up 0 600 350");
    tw.frames(1);
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Avisar"}));  // a tap, and still held by the other
    run("touch up 1 700 380");
    tw.frames(1);
    // The release comes before the click of the same lift.
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Avisar", "Recibir 2", "Avisar"}));
    EXPECT_FALSE(boton().pressed());
}

TEST_F(ButtonHoldTest, EveryWayAHoldEndsRunsTheReleaseOnce) {
    const struct {
        const char* how;
        std::function<void(ButtonHoldTest&)> end;
    } cases[] = {
        {"finger slides off and lifts",
         [](ButtonHoldTest& t) {
             // (100, 100) lies outside the button's x 540..740, so the lift ends the hold away
             // from it.
             t.run("touch move 0 100 100");
             t.run("touch up 0 100 100");
         }},
        {"app paused",
         [](ButtonHoldTest& t) {
             t.tw->app_paused(true);
             t.tw->app_paused(false);
         }},
        {"button hidden", [](ButtonHoldTest& t) { t.boton().object().set_active(false); }},
        {"button disabled", [](ButtonHoldTest& t) { t.boton().set_enabled(false); }},
        {"made not interactable", [](ButtonHoldTest& t) { t.boton().interactable = false; }},
    };
    for (const auto& c : cases) {
        SetUp();
        run("touch down 0 640 360");
        tw.frames(1);
        c.end(*this);
        tw.frames(2);
        // Erases from the live journal, so an "Avisar" added by the later lift would still fail
        // the last comparison.
        std::erase(journal(), "Avisar");  // the lift and the pause end it over the button
        EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2"})) << c.how;
        EXPECT_FALSE(boton().pressed()) << c.how;
        // Whatever the finger does afterwards adds nothing.
        if (tw->system<InputSystem>()->input().touch_is_down(0)) run("touch up 0 640 360");
        tw.frames(1);
        EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2"})) << c.how;
    }
}

TEST_F(ButtonHoldTest, PausingTheAppWithAThumbOnTheButtonDoesNotClickIt) {
    run("touch down 0 640 360");
    tw.frames(1);
    tw->app_paused(true);
    tw->app_paused(false);
    tw.frames(2);
    // Nothing is erased here, so a click caused by the pause would show.
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2"}));
}

TEST_F(ButtonHoldTest, APressOnANonInteractableButtonHoldsNothing) {
    boton().interactable = false;
    run("touch down 0 640 360");
    tw.frames(1);
    // Enabled with the finger still down: neither the next frame nor the lift may turn that
    // earlier press into a hold or a click.
    boton().interactable = true;
    tw.frames(1);
    run("touch up 0 640 360");
    tw.frames(1);
    EXPECT_TRUE(journal().empty());
}

}  // namespace
}  // namespace horda::test
