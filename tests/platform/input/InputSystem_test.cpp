// The input system on a headless world: real SDL events through the event pump
// (dummy video driver), window events for the app shell, PlayerInput delivery.
#include "platform/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Registry.h"
#include "platform/input/MoveActionReceiver.h"
#include "platform/input/PlayerInput.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// SDL with the dummy video driver for the length of a test.
class SdlSession {
public:
    SdlSession() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    ~SdlSession() { SDL_Quit(); }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

void push_finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void push_key(Uint32 type, SDL_Keycode key, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

std::string phases(const Input& input) {
    std::string s;
    for (const Touch& t : input.touches()) {
        if (!s.empty()) s += " ";
        s += std::to_string(t.id) + ":" + touch_phase_name(t.phase);
    }
    return s;
}

class InputSystemSdl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sdl.ok()) << SDL_GetError();
        ASSERT_NE(system(), nullptr);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    InputSystem* system() { return tw->system<InputSystem>(); }
    const Input& input() { return system()->input(); }
    SdlSession sdl;  // declared first: SDL outlives the world
    TestWorld tw;
};

TEST_F(InputSystemSdl, TouchPhasesFromFingerEvents) {
    // Screen 1280 x 720; SDL gives 0..1 from the top-left, the game pixels from the bottom-left.
    push_finger(SDL_FINGERDOWN, 100, 0.5f, 0.25f);
    tw.frames(1);
    ASSERT_EQ(input().touch_count(), 1);
    EXPECT_EQ(phases(input()), "0:Began");
    EXPECT_EQ(input().touch(0).position, Vec2(640, 540));

    tw.frames(1);  // the finger stays still
    EXPECT_EQ(phases(input()), "0:Stationary");
    EXPECT_EQ(input().touch(0).delta, Vec2(0));

    push_finger(SDL_FINGERDOWN, 200, 0.25f, 0.5f);  // a second finger
    push_finger(SDL_FINGERMOTION, 100, 0.5f, 0.5f);
    tw.frames(1);
    EXPECT_EQ(phases(input()), "0:Moved 1:Began");
    EXPECT_EQ(input().touch(0).delta, Vec2(0, -180));
    EXPECT_EQ(input().touch(1).position, Vec2(320, 360));

    push_finger(SDL_FINGERUP, 100, 0.5f, 0.5f);
    tw.frames(1);
    EXPECT_EQ(phases(input()), "0:Ended 1:Stationary");

    tw.frames(1);  // Ended was seen for one frame: finger 1 is now first
    EXPECT_EQ(phases(input()), "1:Stationary");

    push_finger(SDL_FINGERDOWN, 300, 0.1f, 0.1f);  // takes the lowest free id again
    tw.frames(1);
    EXPECT_EQ(phases(input()), "1:Stationary 0:Began");
    ASSERT_EQ(system()->pointer_events().size(), 1u);
    EXPECT_EQ(system()->pointer_events()[0].id, 0);
    EXPECT_EQ(system()->pointer_events()[0].kind, PointerInput::Kind::Down);

    push_finger(SDL_FINGERMOTION, 999, 0.3f, 0.3f);  // a finger never seen going down
    tw.frames(1);
    EXPECT_EQ(input().touch_count(), 2);
}

TEST_F(InputSystemSdl, KeysAndMouseFromSdl) {
    push_key(SDL_KEYDOWN, SDLK_w);
    push_key(SDL_KEYDOWN, SDLK_LSHIFT);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 20;  // from the top
    m.motion.xrel = 10;
    m.motion.yrel = 5;  // down on screen
    SDL_PushEvent(&m);
    tw.frames(1);
    EXPECT_EQ(input().axis_raw("Vertical"), 1);
    EXPECT_TRUE(input().key_held("left shift"));
    EXPECT_NEAR(input().axis("Mouse X"), 1.0f, 1e-5f);
    EXPECT_NEAR(input().axis("Mouse Y"), -0.5f, 1e-5f);
    EXPECT_EQ(input().mouse_position(), Vec2(100, 700));

    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.x = 100;
    b.button.y = 20;
    SDL_PushEvent(&b);
    push_key(SDL_KEYUP, SDLK_w);
    tw.frames(1);
    EXPECT_TRUE(input().mouse_button_pressed(1));
    EXPECT_TRUE(input().key_released("w"));
    EXPECT_EQ(input().axis_raw("Vertical"), 0);
    ASSERT_EQ(system()->pointer_events().size(), 1u);
    EXPECT_EQ(system()->pointer_events()[0].id, -2);
}

TEST_F(InputSystemSdl, WindowAndAppEventsReachTheAppShell) {
    std::vector<Uint32> seen;
    tw->app().window_event_handler = [&](const void* p) {
        seen.push_back(static_cast<const SDL_Event*>(p)->type);
    };
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    push_key(SDL_KEYDOWN, SDLK_a);  // an ordinary key is not the shell's
    push_key(SDL_KEYDOWN, SDLK_F11);
    push_key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    tw.frames(1);
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_APP_DIDENTERFOREGROUND, SDL_KEYDOWN,
                                         SDL_KEYDOWN, SDL_QUIT}));
    EXPECT_FALSE(tw->app().quit_requested);  // the shell decides
    EXPECT_TRUE(input().key_held("a"));

    // Without a shell, closing the window still quits.
    tw->app().window_event_handler = nullptr;
    SDL_PushEvent(&e);
    tw.frames(1);
    EXPECT_TRUE(tw->app().quit_requested);
}

class PauseProbe : public System {
public:
    void app_paused(World&, bool paused) override { seen.push_back(paused); }
    std::vector<bool> seen;
};

TEST_F(InputSystemSdl, WithoutAShellTheBackgroundPausesTheWorld) {
    auto probe = std::make_unique<PauseProbe>();
    PauseProbe* seen = probe.get();
    tw->add_system(std::move(probe));
    push_key(SDL_KEYDOWN, SDLK_w);
    tw.frames(1);
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    tw.frames(1);
    EXPECT_FALSE(input().key_held("w"));
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    tw.frames(1);
    EXPECT_EQ(seen->seen, (std::vector<bool>{true, false}));
}

// A virtual SDL game controller plugged in, pushed and pulled out again.
TEST_F(InputSystemSdl, GamepadsArePluggedInMovedAndUnplugged) {
    tw.frames(1);  // starts the game controller subsystem
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    tw.frames(1);
    ASSERT_EQ(system()->gamepad_count(), 1u);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // SDL: up is negative
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    tw.frames(1);
    EXPECT_FLOAT_EQ(input().axis_raw("Horizontal"), 1);
    EXPECT_FLOAT_EQ(input().axis_raw("Vertical"), 1);
    EXPECT_EQ(system()->action_value(*system()->find_action_set("playerInput")->find("Player")->find("Move")),
              Vec2(1, 1));
    EXPECT_TRUE(input().key_held("gamepad a"));

    SDL_JoystickDetachVirtual(index);
    tw.frames(1);
    EXPECT_EQ(system()->gamepad_count(), 0u);
    EXPECT_EQ(input().axis_raw("Horizontal"), 0);
    EXPECT_EQ(input().axis_raw("Vertical"), 0);
    EXPECT_FALSE(input().key_held("gamepad a"));
}

// A joystick that is no gamepad (a flight stick) moves "Move" by its stick.
TEST_F(InputSystemSdl, AJoysticksStickMovesTheMoveAction) {
    tw.frames(1);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 0, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_FALSE(SDL_IsGameController(index));
    tw.frames(1);
    ASSERT_EQ(system()->joystick_count(), 1u);
    EXPECT_EQ(system()->gamepad_count(), 0u);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualAxis(stick, 0, -32768);
    SDL_JoystickSetVirtualAxis(stick, 1, -32768);  // pushed forward
    tw.frames(1);
    const InputAction& move = *system()->find_action_set("playerInput")->find("Player")->find("Move");
    EXPECT_EQ(system()->action_value(move), Vec2(-1, 1));
    SDL_JoystickDetachVirtual(index);
    tw.frames(1);
    EXPECT_EQ(system()->joystick_count(), 0u);
    EXPECT_EQ(system()->action_value(move), Vec2(0));
}

TEST_F(InputSystemSdl, FocusLossReleasesHeldKeys) {
    push_key(SDL_KEYDOWN, SDLK_d);
    push_finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    tw.frames(1);
    EXPECT_EQ(input().axis_raw("Horizontal"), 1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    tw.frames(1);
    EXPECT_EQ(input().axis_raw("Horizontal"), 0);
    EXPECT_EQ(phases(input()), "0:Canceled");
}

// ---------------------------------------------------------------- PlayerInput

class MoveRecorder : public Component, public MoveActionReceiver {
public:
    void on_move(Vec2 v) override { received.push_back(v); }
    std::vector<Vec2> received;
    static void register_type(Registry& r) { r.component<MoveRecorder>("MoveRecorder"); }
};

class PlayerInputTest : public ::testing::Test {
protected:
    void SetUp() override { MoveRecorder::register_type(Registry::instance()); }
    TestWorld tw;
};

TEST_F(PlayerInputTest, DeliversMoveWhenItChanges) {
    tw.load_text(R"({"objects": [{"name": "Player", "components": [
        {"type": "PlayerInput", "actions": "playerInput", "map": "Player"}, {"type": "MoveRecorder"}]}]})");
    InputSystem& input = *tw->system<InputSystem>();
    MoveRecorder* rec = tw.get<MoveRecorder>("/Player");
    tw.frames(2);
    EXPECT_TRUE(rec->received.empty());  // nothing pressed: no change, no call

    input.key("q", true);  // Q is up
    tw.frames(3);
    ASSERT_EQ(rec->received.size(), 1u);
    EXPECT_EQ(rec->received[0], Vec2(0, 1));
    input.key("d", true);
    tw.frames(1);
    ASSERT_EQ(rec->received.size(), 2u);
    EXPECT_NEAR(rec->received[1].x, std::sqrt(0.5f), 1e-5f);
    input.key("q", false);
    input.key("d", false);
    tw.frames(1);
    ASSERT_EQ(rec->received.size(), 3u);
    EXPECT_EQ(rec->received[2], Vec2(0));  // back to rest is a change too

    input.set_stick_move(Vec2(0.25f, -0.5f));
    tw.frames(1);
    ASSERT_EQ(rec->received.size(), 4u);
    EXPECT_EQ(rec->received[3], Vec2(0.25f, -0.5f));
    EXPECT_EQ(tw.get<PlayerInput>("/Player")->move(), Vec2(0.25f, -0.5f));

    // Disabled: no delivery; enabled again: the held value comes again.
    tw.get<PlayerInput>("/Player")->set_enabled(false);
    input.set_stick_move(Vec2(1, 0));
    tw.frames(1);
    EXPECT_EQ(rec->received.size(), 4u);
    tw.get<PlayerInput>("/Player")->set_enabled(true);
    tw.frames(1);
    ASSERT_EQ(rec->received.size(), 5u);
    EXPECT_EQ(rec->received[4], Vec2(1, 0));
}

TEST_F(PlayerInputTest, UnknownSetOrMapMakesItInert) {
    tw.load_text(R"({"objects": [
        {"name": "A", "components": [{"type": "PlayerInput", "actions": "otherInput"}, {"type": "MoveRecorder"}]},
        {"name": "B", "components": [{"type": "PlayerInput", "map": "UI"}, {"type": "MoveRecorder"}]}]})");
    EXPECT_NE(tw.errors().find("unknown input action set 'otherInput'"), std::string::npos) << tw.errors();
    EXPECT_NE(tw.errors().find("has no map 'UI'"), std::string::npos) << tw.errors();
    tw->system<InputSystem>()->key("q", true);
    tw.frames(2);
    EXPECT_TRUE(tw.get<MoveRecorder>("/A")->received.empty());
    EXPECT_TRUE(tw.get<MoveRecorder>("/B")->received.empty());
}

TEST(InputSystemUi, PointersReachTheUiSameFrame) {
    TestWorld tw;
    tw.load_text(R"({"objects": [{"name": "A"}]})");
    InputSystem& input = *tw->system<InputSystem>();
    const UiSystem& ui = *tw->system<UiSystem>();
    input.mouse_button(0, true);
    input.touch(InputSystem::TouchEvent::Down, 0, Vec2(10, 10));
    tw.frames(1);
    EXPECT_TRUE(ui.pointer_is_down(-1));  // left mouse button
    EXPECT_TRUE(ui.pointer_is_down(0));   // finger 0
    input.mouse_button(0, false);
    input.touch(InputSystem::TouchEvent::Up, 0, Vec2(10, 10));
    tw.frames(1);
    EXPECT_FALSE(ui.pointer_is_down(-1));
    EXPECT_FALSE(ui.pointer_is_down(0));
}

TEST(InputSystemScenes, VirtualAxesForgottenWithTheirScene) {
    TestWorld tw;
    tw.load_text(R"({"objects": [{"name": "A"}]})", "One");
    InputSystem& input = *tw->system<InputSystem>();
    input.virtual_axes().set("Horizontal", 1);
    tw.load_text(R"({"objects": [{"name": "B"}], "settings": {"emulate_touch_with_mouse": true}})", "Two");
    EXPECT_FALSE(input.virtual_axes().value_if_set("Horizontal").has_value());
    EXPECT_TRUE(input.input().emulate_touch_with_mouse());
}

}  // namespace
}  // namespace horda::test
