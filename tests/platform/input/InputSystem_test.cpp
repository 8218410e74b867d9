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
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// SDL with the dummy video driver for the length of a test.
class SdlSession {
public:
    SdlSession() { ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
    ~SdlSession() { SDL_Quit(); }
    bool ok() const { return ok_; }

private:
    ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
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

void push_gyro(float x, float y, float z) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERSENSORUPDATE;
    e.csensor.sensor = SDL_SENSOR_GYRO;
    e.csensor.data[0] = x;
    e.csensor.data[1] = y;
    e.csensor.data[2] = z;
    SDL_PushEvent(&e);
}

// A gamepad's gyroscope (SDL's sensor events) turns the look like the right stick does: by
// its rate times the frame time, scaled per axis, and only while gyro aim is on; a rate
// inside the dead zone is none.
TEST_F(InputSystemSdl, AGamepadGyroscopeTurnsTheLookWhileGyroAimIsOn) {
    const float dt = tw.dt(), k = Input::kGyroLookUnitsPerRadian;
    const struct {
        const char* what;
        bool on;
        Vec2 scale;
        Vec3 reading;  // radians per second about the pad's x (right), y (up), z (towards you)
        Vec2 look;     // expected "Mouse X", "Mouse Y"
    } cases[] = {
        {"turned right", true, {1, 1}, {0, -1, 0}, {k * dt, 0}},
        {"tilted up", true, {1, 1}, {0.5f, 0, 0}, {0, 0.5f * k * dt}},
        {"roll is not a turn", true, {1, 1}, {0, 0, 2}, {0, 0}},
        {"its own speeds", true, {2, -0.5f}, {0.5f, 1, 0}, {-2 * k * dt, -0.25f * k * dt}},
        {"resting hand (dead zone)", true, {1, 1}, {0.01f, -0.015f, 0}, {0, 0}},
        {"gyro aim off", false, {1, 1}, {0, -1, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        system()->input().set_gyro_look(c.on, c.scale);
        system()->set_gyro_enabled(c.on);
        push_gyro(c.reading.x, c.reading.y, c.reading.z);
        tw.frames(1);
        EXPECT_NEAR(input().axis_raw("Mouse X"), c.look.x, 1e-4f) << c.what;
        EXPECT_NEAR(input().axis_raw("Mouse Y"), c.look.y, 1e-4f) << c.what;
    }
    // A reading holds until the next; turning gyro aim off stops it at once.
    system()->input().set_gyro_look(true, {1, 1});
    system()->set_gyro_enabled(true);
    push_gyro(0, -1, 0);
    tw.frames(3);
    EXPECT_NEAR(input().axis_raw("Mouse X"), k * dt, 1e-4f);
    system()->set_gyro_enabled(false);
    tw.frames(1);
    EXPECT_EQ(input().axis_raw("Mouse X"), 0);
}

// A phone's gyroscope reports in the phone's upright axes whichever way it is held. Held
// any way round, a turn of the whole phone to the right (clockwise seen from above) and a
// tilt of its top towards the player (the view through it goes up) read as yaw right and
// pitch up.
TEST(GyroLook, APhoneTurnedRightOrTiltedUpReadsSoHowEverItIsHeld) {
    const Vec3 up(0, 1, 0), right(1, 0, 0), towards_player(0, 0, 1);  // right-handed, as SDL's axes
    const struct {
        const char* held;
        int orientation;
        Vec3 phone_x, phone_y;  // where the phone's own x and y axes point in the world
    } cases[] = {
        {"upright", SDL_ORIENTATION_PORTRAIT, right, up},
        {"upside down", SDL_ORIENTATION_PORTRAIT_FLIPPED, -right, -up},
        {"sideways, its right side up", SDL_ORIENTATION_LANDSCAPE, up, -right},
        {"sideways, its left side up", SDL_ORIENTATION_LANDSCAPE_FLIPPED, -up, right},
        {"orientation unknown (as sideways, right side up)", SDL_ORIENTATION_UNKNOWN, up, -right},
    };
    for (const auto& c : cases) {
        const Vec3 phone_z = glm::cross(c.phone_x, c.phone_y);
        EXPECT_NEAR(glm::dot(phone_z, towards_player), 1, 1e-6f) << c.held << ": the screen faces the player";
        // A rotation (axis times rate, counter-clockwise positive) as the phone's sensor reads it.
        const auto reading = [&](Vec3 w) {
            return Vec3(glm::dot(w, c.phone_x), glm::dot(w, c.phone_y), glm::dot(w, phone_z));
        };
        const Vec2 turn =
            InputSystem::gyro_look_rate(InputSystem::GyroDevice::Phone, reading(-up * 0.7f), c.orientation);
        const Vec2 tilt =
            InputSystem::gyro_look_rate(InputSystem::GyroDevice::Phone, reading(right * 0.4f), c.orientation);
        EXPECT_NEAR(turn.x, 0.7f, 1e-6f) << c.held;
        EXPECT_NEAR(turn.y, 0, 1e-6f) << c.held;
        EXPECT_NEAR(tilt.x, 0, 1e-6f) << c.held;
        EXPECT_NEAR(tilt.y, 0.4f, 1e-6f) << c.held;
    }
}

// The triggers are axes to SDL; past half way each is a button, "gamepad righttrigger",
// and it comes up below a third, so a finger resting near the middle does not flicker.
TEST_F(InputSystemSdl, TriggersAreButtonsPastHalfWay) {
    const auto pull = [&](Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        e.caxis.value = v;
        SDL_PushEvent(&e);
        tw.frames(1);
        return input().key_held("gamepad righttrigger");
    };
    EXPECT_FALSE(pull(12000));
    EXPECT_TRUE(pull(20000));
    EXPECT_TRUE(input().key_pressed("gamepad righttrigger"));
    EXPECT_TRUE(pull(14000));
    EXPECT_FALSE(pull(9000));
    EXPECT_FALSE(input().key_held("gamepad lefttrigger"));
}

// A rumble reaches every open gamepad that can rumble, through SDL_GameControllerRumble, at
// the strength asked for; each request is also kept for tests, with or without a device.
TEST_F(InputSystemSdl, RumbleReachesAGamepadThatCanAndEveryRequestIsKept) {
    tw.frames(1);  // starts the game controller subsystem
    EXPECT_FALSE(system()->rumble_available());
    system()->rumble(0.3f, 0.1f);
    ASSERT_EQ(system()->rumble_requests().size(), 1u);

    struct Motors {
        int calls = 0;
        Uint16 low = 0, high = 0;
    } motors;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = &motors;
    desc.Rumble = [](void* data, Uint16 low, Uint16 high) {
        auto* m = static_cast<Motors*>(data);
        ++m->calls;
        m->low = low;
        m->high = high;
        return 0;
    };
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    tw.frames(1);
    ASSERT_EQ(system()->gamepad_count(), 1u);
    EXPECT_TRUE(system()->rumble_available());
    system()->rumble(0.5f, 0.25f);
    EXPECT_EQ(motors.calls, 1);
    EXPECT_NEAR(motors.low, 0x7FFF, 1);
    EXPECT_NEAR(motors.high, 0x7FFF, 1);
    system()->rumble(3.0f, -1.0f);  // clamped
    EXPECT_EQ(motors.low, 0xFFFF);
    ASSERT_EQ(system()->rumble_requests().size(), 3u);
    EXPECT_FLOAT_EQ(system()->rumble_requests()[1].strength, 0.5f);
    EXPECT_FLOAT_EQ(system()->rumble_requests()[1].seconds, 0.25f);
    EXPECT_FLOAT_EQ(system()->rumble_requests()[2].strength, 1.0f);
    EXPECT_FLOAT_EQ(system()->rumble_requests()[2].seconds, 0.0f);
    SDL_JoystickDetachVirtual(index);
    tw.frames(1);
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
