// Desktop keys, mouse buttons and wheel bound to operations, driven through the
// console's `key` and `mouse` commands as a script or a player would.
#include "platform/interaction/KeyBindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/Console.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "tests/platform/ui/UiProbe.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

using namespace ui;
using Journal = std::vector<std::string>;

// `source` comes by value, so the braces a caller writes become the finished entry. The number is
// an argument of the operation and comes back in the journal as "Recibir 1", which tells entries
// apart. An `up` of 0 writes no "on_up" key at all, so 0 can't be used as a number to record.
Json entry(Json source, int down, int up = 0) {
    source["on_down"] = {binding("/Receptor", "Recibir", down)};
    if (up) source["on_up"] = {binding("/Receptor", "Recibir", up)};
    return source;
}

// On a 1280 x 720 screen: Boton covers x 540..740, y 310..410 (a button); Panel
// x 0..200, y 620..720 (a handler the keys let through); Tapa x 1080..1280, y 620..720
// (an image with no handler).
std::string keys_scene(Json entries, Json extra = Json::object()) {
    // `extra` is the base and the three keys below are written over it, so a test can add options
    // such as "ignore_when_frozen" but can't replace the type, the entries or the let-through
    // list.
    Json keys = extra;
    keys["type"] = "KeyBindings";
    keys["entries"] = entries;
    keys["ui_pass_through"] = {"/UI/Panel"};
    // Places are offsets of an element's centre from the middle of the screen, (640, 360), with y
    // growing downwards. Panel at (-540, 310) is thus centred on (100, 670), and its size of 200 x
    // 100 gives the ranges above.
    return scene(Json::array({
        {{"name", "Receptor"}, {"components", {probe()}}},
        {{"name", "Teclas"}, {"components", {keys}}},
        canvas("UI", {rect("Boton", {0, 0}, {200, 100}, {image(), button({binding("/Receptor", "Avisar")})}),
                      rect("Panel", {-540, 310}, {200, 100}, {image(), probe()}),
                      rect("Tapa", {540, 310}, {200, 100}, {image()})}),
    }));
}

// Each test gets its own world and console. Input goes in by console command, by SDL event or
// straight into the input system, and results are read from the journal of the probe on /Receptor,
// whose order of records is part of what is checked.
class KeyBindingsTest : public ::testing::Test {
protected:
    // The scenes name UiProbe as a component, so its type must be registered before one is loaded.
    void SetUp() override { UiProbe::register_type(Registry::instance()); }
    void load(Json entries, Json extra = Json::object()) {
        tw.load_text(keys_scene(entries, extra));
        tw.frames(1);
    }
    // A refused command fails the test with its line and the console's answer, but lets it run on.
    std::string run(const std::string& line) {
        const ConsoleResult r = console.execute(line);
        EXPECT_TRUE(r.ok) << line << ": " << r.text;
        return r.text;
    }
    // The console moves the mouse by a distance, so the target is turned into one from where the
    // pointer is now: from (640, 360) to (900, 100) is "260 -260". The frame lets the input take
    // the movement in before a button is pressed there.
    void mouse_to(Vec2 p) {
        const Vec2 d = p - tw->system<InputSystem>()->input().mouse_position();
        run("mouse move " + std::to_string(d.x) + " " + std::to_string(d.y));
        tw.frames(1);
    }
    void scroll(float y) { tw->system<InputSystem>()->input().scroll(Vec2(0, y)); }
    // Looked up afresh at each call, because a test may load another scene and a kept reference
    // would belong to the old probe.
    Journal& journal() { return tw.get<UiProbe>("/Receptor")->events; }
    KeyBindings& teclas() { return *tw.get<KeyBindings>("/Teclas"); }

    // `tw` must stay declared before `console`, whose initializer uses its world; members are
    // built in this order. The lambda gives the console a way to run frames of the same world.
    TestWorld tw;
    Console console{tw.world(), [this](float dt) { tw->frame(dt); }};
};

// The numbers 1 to 7 name the operations; wheel down has no "on_up", so nothing may follow its 7.
TEST_F(KeyBindingsTest, DownAndUpRunOnTheEdgesOfKeysButtonsAndTheWheel) {
    load({entry({{"key", "R"}}, 1, 2), entry({{"mouse", 1}}, 3, 4), entry({{"wheel", "up"}}, 5, 6),
          entry({{"wheel", "down"}}, 7)});
    // The pointer is put on the bare view first, since over an element of the UI the mouse entry
    // would not run.
    mouse_to({900, 100});
    // The entry says "R" and the command "r": key names ignore case here too.
    run("key r down");
    tw.frames(3);
    EXPECT_EQ(journal(), Journal({"Recibir 1"}));  // once, not every frame it is held
    run("key r up");
    tw.frames(2);
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2"}));
    journal().clear();

    run("key r down");  // down and up between two frames: still one of each
    run("key r up");
    run("mouse button 1 down");
    tw.frames(2);
    run("mouse button 1 up");
    tw.frames(1);
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2", "Recibir 3", "Recibir 4"}));
    journal().clear();

    // A wheel has no held state, so a turn gives both a down and an up. The turn of -2 gives one
    // 7, not two, and the 6 of the first turn comes before it.
    scroll(1);
    tw.frames(1);
    scroll(-2);
    tw.frames(2);
    EXPECT_EQ(journal(), Journal({"Recibir 5", "Recibir 6", "Recibir 7"}));
}

TEST_F(KeyBindingsTest, AMousePressOnTheUiBelongsToTheUi) {
    const struct {
        const char* where;
        Vec2 at;
        bool runs;
    } cases[] = {
        {"on a button (which clicks)", {640, 360}, false},
        {"on an image without a handler", {1180, 670}, false},
        {"on an element let through", {100, 670}, true},
        {"on the view", {900, 100}, true},
    };
    // Loading again for each place gives an empty journal, so one case can't pass on the records
    // of another.
    for (const auto& c : cases) {
        load({entry({{"mouse", 0}}, 1, 2)});
        mouse_to(c.at);
        run("mouse button 0 down");
        tw.frames(2);
        run("mouse button 0 up");
        tw.frames(1);
        // The button's own click also writes to this journal. Its record is dropped, so that what
        // is left tells only whether the key binding ran; where the down was refused, the up must
        // be missing too.
        std::erase(journal(), "Avisar");
        EXPECT_EQ(journal(), c.runs ? Journal({"Recibir 1", "Recibir 2"}) : Journal()) << c.where;
    }
}

TEST_F(KeyBindingsTest, EveryDownThatRanGetsItsUp) {
    load({entry({{"key", "r"}}, 1, 2), entry({{"key", "f"}}, 3, 4)}, {{"ignore_when_frozen", true}});
    run("key r down");
    tw.frames(1);
    // No frame runs between this call and the check, so the up must come from disabling itself and
    // not from the next update.
    teclas().set_enabled(false);  // disabled while held: the up runs at once
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2"}));
    // Let go while still disabled, so that r is not held when the component comes back. The
    // journal is emptied afterwards to start the next part clean.
    run("key r up");
    teclas().set_enabled(true);
    tw.frames(1);
    journal().clear();

    run("key f down");
    tw.frames(1);
    // A time scale of 0 is what counts as frozen for "ignore_when_frozen".
    tw->time().set_scale(0);
    run("key r down");  // frozen: not taken, and its up runs nothing
    tw.frames(1);
    run("key r up");
    run("key f up");  // but the held one still comes up
    tw.frames(1);
    EXPECT_EQ(journal(), Journal({"Recibir 3", "Recibir 4"}));
    tw->time().set_scale(1);

    // No command lets f go this time: pausing has to do it, and the binding must still answer with
    // its 4. The journal was not cleared, so the earlier pair stands in front.
    run("key f down");
    tw.frames(1);
    tw->app_paused(true);  // the input lets go of everything
    tw->app_paused(false);
    tw.frames(1);
    EXPECT_EQ(journal(), Journal({"Recibir 3", "Recibir 4", "Recibir 3", "Recibir 4"}));
}

// An action entry follows the controls the game bound to the action, through real SDL key
// and gamepad events; rebinding moves it to the new control at once; a mouse button among
// them keeps the UI's rule.
TEST_F(KeyBindingsTest, AnActionRunsOnTheControlsBoundToIt) {
    // Each event gets a frame of its own, so a down and its up are seen in different frames and
    // the journal can be checked after either.
    const auto sdl_key = [&](SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        tw->system<InputSystem>()->handle_sdl_event(tw.world(), e);
        tw.frames(1);
    };
    const auto sdl_button = [&](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(b);
        tw->system<InputSystem>()->handle_sdl_event(tw.world(), e);
        tw.frames(1);
    };
    InputSystem& input = *tw->system<InputSystem>();
    input.set_action_controls("recargar", {"R", "gamepad x"});
    // No control is bound to "nadie", so its 9 must never turn up in the journals below.
    load({entry({{"action", "recargar"}}, 1, 2), entry({{"action", "nadie"}}, 9)});
    sdl_key(SDLK_r, true);
    sdl_key(SDLK_r, false);
    sdl_button(SDL_CONTROLLER_BUTTON_X, true);
    sdl_button(SDL_CONTROLLER_BUTTON_X, false);
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2", "Recibir 1", "Recibir 2"}));
    journal().clear();

    // Both held: the action comes up with the last of them.
    sdl_key(SDLK_r, true);
    sdl_button(SDL_CONTROLLER_BUTTON_X, true);
    sdl_key(SDLK_r, false);
    EXPECT_EQ(journal(), Journal({"Recibir 1"}));
    sdl_button(SDL_CONTROLLER_BUTTON_X, false);
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2"}));
    journal().clear();

    // The new list replaces the old one whole, without loading the scene again: r falls silent and
    // t works at once.
    input.set_action_controls("recargar", {"t", "mouse left"});
    sdl_key(SDLK_r, true);
    sdl_key(SDLK_r, false);
    EXPECT_EQ(journal(), Journal()) << "r is no longer bound";
    sdl_key(SDLK_t, true);
    sdl_key(SDLK_t, false);
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2"}));
    journal().clear();

    // The press on the button goes to the UI and only the one on the view runs the action, hence
    // one pair for two clicks.
    for (const Vec2 at : {Vec2(640, 360), Vec2(900, 100)}) {  // on the button, then on the view
        mouse_to(at);
        run("mouse button 0 down");
        tw.frames(1);
        run("mouse button 0 up");
        tw.frames(1);
    }
    std::erase(journal(), "Avisar");
    EXPECT_EQ(journal(), Journal({"Recibir 1", "Recibir 2"}));
}

TEST_F(KeyBindingsTest, BadEntriesAreRefusedAtLoad) {
    // Each entry breaks one rule. The strings with a zero byte are built with an explicit length,
    // since a plain literal would end at that byte and turn into a good name.
    const struct {
        Json entry;
        const char* message;
    } cases[] = {
        {{{"on_down", Json::array()}}, "exactly one of \"key\", \"mouse\", \"wheel\""},
        {{{"key", "r"}, {"mouse", 0}}, "exactly one of \"key\", \"mouse\", \"wheel\""},
        {{{"key", " "}}, "\"key\" must be a key name"},
        {{{"key", std::string("r\0", 2)}}, "without control characters"},
        {{{"action", std::string("recargar\0", 9)}}, "\"action\" must be an action name"},
        {{{"mouse", 7}}, "\"mouse\" must be a button 0 to 4"},
        {{{"wheel", "left"}}, "\"wheel\" must be \"up\" or \"down\""},
        {{{"key", "r"}, {"on_press", Json::array()}}, "unknown key binding key 'on_press'"},
        {{{"action", ""}}, "\"action\" must be an action name"},
        {{{"action", "recargar"}, {"key", "r"}}, "exactly one of"},
        {{{"key", "r"}, {"on_down", {{{"target", "/Receptor"}, {"component", "UiProbe"}, {"op", "Nada"}}}}},
         "UiProbe has no operation 'Nada'"},
    };
    for (const auto& c : cases) {
        try {
            // The bad entry is the only one in its scene, so the message has to place it at
            // "entries[0]". The line after this is reached only when the load did not throw.
            tw.load_text(keys_scene(Json::array({c.entry})));
            ADD_FAILURE() << "accepted " << c.entry.dump();
        } catch (const LoadError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_NE(what.find("entries[0]"), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace horda::test
