#pragma once
// The platform's input: owns the SDL event pump, feeds the input manager, forwards
// window and app events to the app shell, pointer presses to the UI, and action values
// to PlayerInput components. Console and tests inject events through the same paths;
// whatever is injected between two frames takes effect at the next frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/System.h"
#include "platform/input/Input.h"
#include "platform/input/InputActionSet.h"
#include "platform/input/VirtualAxes.h"

union SDL_Event;

namespace horda {

class GameControllers;
class PhoneGyro;
class PhoneHaptic;
class PlayerInput;
class Component;
class VirtualAxisFeeder;

class InputSystem : public System {
public:
    InputSystem();
    ~InputSystem() override;

    // Level-data settings read from a scene's "settings" (InputSettings):
    // "emulate_touch_with_mouse" (bool, unchanged when absent); "capture_mouse" (bool, false
    // when absent): on desktop the app shell holds the mouse in SDL's relative mode while the
    // scene's game runs (see platform/app/MouseCapture.h), for mouse look that never stops
    // at the window's edge.
    void begin_frame(World& world) override;
    void scene_loaded(World& world, Scene& scene, const Json& settings) override;
    void scene_unloading(World& world, Scene& scene) override;
    void app_paused(World& world, bool paused) override;
    // Runs the virtual axis feeders (see VirtualAxisFeeder.h).
    void before_updates(World& world) override;

    Input& input() { return input_; }
    const Input& input() const { return input_; }
    // Gamepads open now (plugged in and recognised by SDL_GameController).
    size_t gamepad_count() const;
    // Joysticks open now that are not gamepads.
    size_t joystick_count() const;
    VirtualAxes& virtual_axes() { return virtual_axes_; }
    const VirtualAxes& virtual_axes() const { return virtual_axes_; }

    // The active scene's "capture_mouse" setting.
    bool scene_captures_mouse() const { return scene_captures_mouse_; }
    // Set by the app shell while it holds the mouse in relative mode: the pointer the UI
    // sees stays at the centre of the screen (a click lands on what lies under the
    // crosshair), and mouse motion only moves "Mouse X"/"Mouse Y".
    void set_mouse_captured(bool captured);
    bool mouse_captured() const { return mouse_captured_; }

    // ---- Injection (console, tests; no SDL needed) ----
    void key(const std::string& name, bool down);
    void mouse_move(Vec2 delta);  // pixels, y up
    void mouse_button(int button, bool down);
    enum class TouchEvent { Down, Move, Up };
    void touch(TouchEvent kind, int id, Vec2 position);  // pixels, origin bottom-left
    // A gamepad's axis as SDL_GameController names them ("leftx", "lefty", "rightx",
    // "righty", "lefttrigger", "righttrigger"): sticks -1..1 with y up, triggers 0..1. A
    // trigger is the button "gamepad lefttrigger" ("gamepad righttrigger") from past half
    // way until it comes back below a third. Only that axis changes. SDL's events come
    // this way too.
    enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
    void gamepad_axis(GamepadAxis axis, float value);
    static bool gamepad_axis_named(const std::string& name, GamepadAxis& axis);

    // Handles one SDL event as the pump does (tests push real events through SDL instead).
    void handle_sdl_event(World& world, const SDL_Event& event);

    // ---- Actions ----
    // The on-screen stick's value, bound to "Move" (-1..1 each).
    void set_stick_move(Vec2 value) { stick_move_ = value; }
    Vec2 stick_move() const { return stick_move_; }
    void add_action_set(InputActionSet set);
    const InputActionSet* find_action_set(const std::string& name) const;
    Vec2 action_value(const InputAction& action) const {
        return evaluate_action(action, input_, stick_move_);
    }
    void add_player_input(PlayerInput& p);
    void remove_player_input(PlayerInput& p);
    // `component` is the feeder itself (the handle it is held by).
    void add_feeder(Component& component, VirtualAxisFeeder& feeder);
    void remove_feeder(const Component& component);

    // ---- Game actions bound to controls ----
    // The controls (Input's names: keys, "mouse left", "gamepad x") that play an action,
    // set by the game from the player's bindings; KeyBindings entries {"action": NAME}
    // read them. An action never set has none.
    void set_action_controls(const std::string& action, std::vector<std::string> controls);
    const std::vector<std::string>& action_controls(const std::string& action) const;
    // A keyboard key SDL knows by this name ("r", "left shift", "f5") or a mouse button
    // ("mouse left"); gamepad names are not keys.
    static bool is_key_name(const std::string& name);
    // "gamepad " and a button SDL knows ("gamepad a", "gamepad leftshoulder"), or a trigger
    // ("gamepad lefttrigger", "gamepad righttrigger": down past half way).
    static bool is_gamepad_button_name(const std::string& name);

    // ---- Gyroscope ----
    // How a device's gyroscope lies: a gamepad held in front (and a phone upright) has x to
    // the right, y up, z towards the player; a phone held sideways turns those with the screen.
    enum class GyroDevice { Gamepad, Phone };
    // Turns the gyroscopes on (the phone's sensor, every gamepad's) or off, and with them the
    // gyro's share of the look (Input::set_gyro_look keeps its scale).
    void set_gyro_enabled(bool on);
    // Whether a gyroscope is there to use: the phone's, a gamepad's, or one the console played.
    bool gyro_available();
    // A reading as SDL reports it: radians per second about the device's x, y and z axes
    // (counter-clockwise positive). It holds until the next reading. The console and tests
    // call it; it marks a gyroscope as present.
    void gyro_reading(GyroDevice device, Vec3 rate);
    // The view's yaw and pitch rates (Input::set_gyro) for a reading; `orientation` is
    // SDL's SDL_DisplayOrientation (a phone's landscape when unknown).
    static Vec2 gyro_look_rate(GyroDevice device, Vec3 rate, int orientation);

    // ---- Vibration ----
    struct RumbleRequest {
        float strength;  // 0..1
        float seconds;
    };
    // Rumbles the gamepads that can (SDL_GameControllerRumble), or when none is open the
    // device's own motor (SDL_Haptic). The last kKeptRumbles requests are also kept, with or
    // without a device (tests read them).
    static constexpr size_t kKeptRumbles = 256;
    void rumble(float strength, float seconds);
    bool rumble_available();
    const std::vector<RumbleRequest>& rumble_requests() const { return rumble_requests_; }
    void clear_rumble_requests() { rumble_requests_.clear(); }

    // ---- Pointer forwarding ----
    // Every frame, once the devices are read and before the actions are delivered, the
    // forwarder gets the input: the UI's (UiSystem::take_input, set by the runtime, as the
    // UI sits above the input) takes the pointer presses, drags and releases, the input in
    // use (Input::device) and the focus's navigation commands from it.
    void set_pointer_forwarder(std::function<void(World&, const Input&)> forwarder) {
        pointer_forwarder_ = std::move(forwarder);
    }
    // The UI pointer events of the last frame, in order (tests read them).
    const std::vector<PointerInput>& pointer_events() const { return input_.pointer_events(); }

private:
    void poll_sdl(World& world);
    void update_gyro_devices();
    void release_all();
    void dispatch_pointer_events(World& world);
    void deliver_actions(World& world);
    Vec2 window_to_pixels(unsigned window_id, int x, int y) const;
    Vec2 window_scale(unsigned window_id) const;
    Vec2 screen_centre() const;
    int finger_to_touch_id(long long device, long long finger, bool allocate);
    void forget_finger(long long device, long long finger);

    Input input_;
    std::function<void(World&, const Input&)> pointer_forwarder_;
    VirtualAxes virtual_axes_;
    std::unique_ptr<GameControllers> controllers_;  // SDL stays out of this header
    std::unique_ptr<PhoneGyro> phone_gyro_;
    std::unique_ptr<PhoneHaptic> phone_haptic_;
    bool gyro_on_ = false;
    bool gyro_devices_stale_ = false;  // the sensors have not followed gyro_on_ yet
    bool played_gyro_ = false;         // the console or a test gave a reading
    std::vector<RumbleRequest> rumble_requests_;
    std::map<std::string, std::vector<std::string>> action_controls_;
    std::vector<InputActionSet> action_sets_;
    std::vector<Ref<PlayerInput>> player_inputs_;  // enabled ones, in enabling order
    struct Feeder {
        Ref<Component> component;
        VirtualAxisFeeder* feeder;
    };
    std::vector<Feeder> feeders_;                             // enabled ones, in enabling order
    std::map<std::pair<long long, long long>, int> fingers_;  // SDL (device, finger) -> touch id
    Vec2 stick_move_{0};
    int screen_width_ = 1280, screen_height_ = 720;
    bool scene_captures_mouse_ = false;
    bool mouse_captured_ = false;
    // Frames in which mouse motion is the shell's warp of the pointer, not the player's.
    int warp_frames_ = 0;
};

}  // namespace horda
