/*
 * Collects SDL events and injected input into one Input object, then passes the frame's result to
 * the UI pointer forwarder and to the registered PlayerInputs. begin_frame fixes the order: screen
 * size, devices, events, Input update, delivery. The injection methods end in the same Input calls
 * as the SDL handler, so scripted and real input behave alike after that point. Code that needs
 * SDL first checks that its video is running, so injection also works without a window. Positions
 * reach Input in drawable pixels with y up.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/SceneSettings.h"
#include "platform/core/World.h"
#include "platform/input/GameControllers.h"
#include "platform/input/InputSettings.h"
#include "platform/input/PhoneGyro.h"
#include "platform/input/PhoneHaptic.h"
#include "platform/input/PlayerInput.h"
#include "platform/input/VirtualAxisFeeder.h"

namespace horda {

namespace {

// SDL buttons 1 left, 2 middle, 3 right -> 0 left, 1 right, 2 middle.
int engine_button(Uint8 sdl_button) {
    // The side buttons X1 and X2 become 3 and 4. -1 marks a button the engine has no number for,
    // and the event handler drops it.
    switch (sdl_button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// Normalised the same way as the names in bindings, so that the two can be compared as strings.
std::string key_name(SDL_Keycode key) { return Input::normalize_key_name(SDL_GetKeyName(key)); }

// The prefix keeps the gamepad's "a" apart from the keyboard's "a", since both are stored as key
// names.
std::string gamepad_button_name(Uint8 button) {
    // SDL returns null for a button it does not know, and a null pointer must not be appended to a
    // std::string.
    const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return std::string("gamepad ") + (n ? n : "?");
}

// A trigger past half way is down; it comes up below a third (no flicker around the middle).
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.33f;

// Sint16 reaches one further below zero than above: -32768 / 32767 is just under -1, so it is
// clamped to -1. 32767 gives exactly 1.
float stick_value(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }

// The app shell wants the raw event for its full-screen toggles.
bool is_window_shortcut(const SDL_Event& e) {
    // Key repeats are left out, or holding F11 would send the shell one toggle after another.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode k = e.key.keysym.sym;
    return k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT));
}

// Events that go to the app shell's handler. Being listed here does not stop an event from also
// reaching the input switch in handle_sdl_event.
bool is_window_or_app_event(Uint32 type) {
    switch (type) {
        case SDL_QUIT:
        case SDL_WINDOWEVENT:
        case SDL_APP_TERMINATING:
        case SDL_APP_LOWMEMORY:
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: return true;
        default: return false;
    }
}

}  // namespace

// The device objects are created idle because SDL may not be running yet; begin_frame starts the
// controllers once it is. The default action set is present from the start and can be replaced by
// adding another under the same name.
InputSystem::InputSystem()
    : controllers_(std::make_unique<GameControllers>()),
      phone_gyro_(std::make_unique<PhoneGyro>()),
      phone_haptic_(std::make_unique<PhoneHaptic>()) {
    add_action_set(player_input_actions());
}

// Defined here because destroying the device objects needs their complete types, which this file
// includes.
InputSystem::~InputSystem() = default;

size_t InputSystem::gamepad_count() const { return controllers_->count(); }
size_t InputSystem::joystick_count() const { return controllers_->joystick_count(); }

// ---------------------------------------------------------------- frame

void InputSystem::begin_frame(World& world) {
    screen_width_ = world.app().screen_width;
    screen_height_ = world.app().screen_height;
    input_.set_screen_size(screen_width_, screen_height_);
    // Without SDL video there is nothing to poll, but the steps below still run and deliver
    // injected input.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // Must come before update_gyro_devices, which clears its flag even if the controllers are
        // not started; the gyro setting would then never reach them.
        if (!controllers_->started()) controllers_->start();
        update_gyro_devices();
        poll_sdl(world);
    }
    // Lowered after polling, so this frame's events still see the old value. A count of 2 set
    // between frames covers the next two polls: 2, then 1, and the third poll sees 0.
    if (warp_frames_ > 0) --warp_frames_;
    // Runs after the events are in and before anything is delivered, so that receivers see this
    // frame's state.
    input_.update(world.time().unscaled_delta());
    dispatch_pointer_events(world);
    deliver_actions(world);
}

// Empties the whole queue each frame; an event left behind would act a frame late.
void InputSystem::poll_sdl(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_sdl_event(world, e);
}

void InputSystem::scene_loaded(World& world, Scene&, const Json& settings) {
    const InputSettings s = SceneSettings::get<InputSettings>(world, settings);  // checked as the file loaded
    // A scene that does not mention the key keeps the current choice. Capture on the next line
    // differs: an absent key resets it to false.
    if (s.emulate_touch_given) input_.set_emulate_touch_with_mouse(s.emulate_touch_with_mouse);
    scene_captures_mouse_ = s.capture_mouse;
}

void InputSystem::set_mouse_captured(bool captured) {
    // Repeating the current state must not restart the warp count, or calling this each frame
    // would keep suppressing the player's motion.
    if (captured == mouse_captured_) return;
    mouse_captured_ = captured;
    warp_frames_ = 2;  // holding or letting go moves the pointer: that motion is not the player's
    // The pointer rests at the centre while captured. The zero delta keeps this jump from counting
    // as movement.
    if (captured) input_.mouse_motion(screen_centre(), Vec2(0));
}

// The components that set virtual axes go with their scene; stale values would
// keep the player walking.
void InputSystem::scene_unloading(World&, Scene&) { virtual_axes_.clear(); }

// Only pausing needs work: with everything released then, nothing stale is left to undo on resume.
void InputSystem::app_paused(World&, bool paused) {
    if (paused) release_all();
}

// Used when events may stop arriving, as on focus loss or in the background, because a missed
// key-up would leave the key held. With the map empty, finger_to_touch_id answers -1 for the old
// fingers until they go down again.
void InputSystem::release_all() {
    input_.release_all();
    fingers_.clear();  // their later events are ignored: those touches are canceled
}

// ---------------------------------------------------------------- injection

void InputSystem::key(const std::string& name, bool down) {
    if (down) input_.press_key(name);
    else input_.release_key(name);
}

void InputSystem::mouse_move(Vec2 delta) { input_.move_mouse(delta); }

void InputSystem::mouse_button(int button, bool down) {
    if (down) input_.press_mouse_button(button);
    else input_.release_mouse_button(button);
}

// The caller's id goes straight to Input and gets no entry in fingers_. Real fingers start their
// search from Input's free id instead.
void InputSystem::touch(TouchEvent kind, int id, Vec2 position) {
    switch (kind) {
        case TouchEvent::Down: input_.touch_down(id, position); break;
        case TouchEvent::Move: input_.touch_move(id, position); break;
        case TouchEvent::Up: input_.touch_up(id, position); break;
    }
}

void InputSystem::gamepad_axis(GamepadAxis axis, float v) {
    // An axis event carries one coordinate, so the other is read back and kept. With the left
    // stick at (0.2, 0.5), LeftX 0.8 stores (0.8, 0.5). The raw value is used so that what is
    // written back is what was set.
    const Vec2 left = input_.gamepad_raw_stick(Input::Stick::Left);
    const Vec2 right = input_.gamepad_raw_stick(Input::Stick::Right);
    switch (axis) {
        case GamepadAxis::LeftX: input_.set_gamepad_stick(Input::Stick::Left, {v, left.y}); break;
        case GamepadAxis::LeftY: input_.set_gamepad_stick(Input::Stick::Left, {left.x, v}); break;
        case GamepadAxis::RightX: input_.set_gamepad_stick(Input::Stick::Right, {v, right.y}); break;
        case GamepadAxis::RightY: input_.set_gamepad_stick(Input::Stick::Right, {right.x, v}); break;
        case GamepadAxis::LeftTrigger:
        case GamepadAxis::RightTrigger: {
            const std::string name =
                axis == GamepadAxis::LeftTrigger ? "gamepad lefttrigger" : "gamepad righttrigger";
            // Between the two limits nothing changes. A pull through 0.4, 0.6, 0.4, 0.3 stays up,
            // goes down, stays down and comes up.
            if (v >= kTriggerDown) input_.press_key(name);
            else if (v <= kTriggerUp) input_.release_key(name);
            break;
        }
    }
}

// Returns false and leaves axis untouched for an unknown name. The name is normalised before the
// comparison, so the table must hold names in their normalised form.
bool InputSystem::gamepad_axis_named(const std::string& name, GamepadAxis& axis) {
    static const std::pair<const char*, GamepadAxis> kNames[] = {
        {"leftx", GamepadAxis::LeftX},
        {"lefty", GamepadAxis::LeftY},
        {"rightx", GamepadAxis::RightX},
        {"righty", GamepadAxis::RightY},
        {"lefttrigger", GamepadAxis::LeftTrigger},
        {"righttrigger", GamepadAxis::RightTrigger},
    };
    const std::string n = Input::normalize_key_name(name);
    for (const auto& [text, a] : kNames)
        if (n == text) {
            axis = a;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- SDL events

Vec2 InputSystem::window_scale(unsigned window_id) const {
    // Mouse events come in window points; the game works in drawable pixels (high-DPI).
    SDL_Window* w = SDL_GetWindowFromID(window_id);
    // The sizes stay 0 when the window is gone, and the test below then falls back to a scale of 1
    // and avoids dividing by zero. An 800 x 600 window drawn at 1600 x 1200 gives (2, 2).
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    if (ww <= 0 || wh <= 0) return Vec2(1);
    return Vec2(static_cast<float>(screen_width_) / ww, static_cast<float>(screen_height_) / wh);
}

Vec2 InputSystem::screen_centre() const { return Vec2(screen_width_ * 0.5f, screen_height_ * 0.5f); }

Vec2 InputSystem::window_to_pixels(unsigned window_id, int x, int y) const {
    const Vec2 s = window_scale(window_id);
    // SDL counts y down from the top, the game up from the bottom. With a scale of 2 and a height
    // of 1200, window y 100 becomes 1200 - 200 = 1000.
    return Vec2(x * s.x, screen_height_ - y * s.y);
}

int InputSystem::finger_to_touch_id(long long device, long long finger, bool allocate) {
    // Both ids form the key, so equal finger ids on two touch devices stay separate.
    const auto key = std::make_pair(device, finger);
    const auto it = fingers_.find(key);
    if (it != fingers_.end()) return it->second;
    // A motion or release of an unknown finger must not start a touch; the caller drops the event
    // on -1.
    if (!allocate) return -1;
    // The lowest id no finger uses, as phones number their touches.
    int id = input_.free_touch_id();
    // Input's free id may still belong to a finger in the map, so each candidate is checked
    // against all entries and the scan starts again after every step. Starting at 0 with 0 and 1
    // mapped, it tries 0, then 1, and settles on 2.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [k, v] : fingers_)
            if (v == id) taken = true;
        if (taken) ++id;
    }
    // The id stays with this finger until forget_finger or release_all, so its later events reach
    // the same touch.
    fingers_[key] = id;
    return id;
}

void InputSystem::forget_finger(long long device, long long finger) { fingers_.erase({device, finger}); }

void InputSystem::handle_sdl_event(World& world, const SDL_Event& e) {
    // Forwarding does not consume the event: F11 still registers as a key below, and a focus loss
    // still releases held input.
    if (is_window_or_app_event(e.type) || is_window_shortcut(e)) {
        // The handler gets a pointer to poll_sdl's local event, valid only during the call;
        // keeping it would leave it dangling.
        if (world.app().window_event_handler) world.app().window_event_handler(&e);
        // No shell: the window still closes and the game still pauses in the background.
        else if (e.type == SDL_QUIT) world.app().quit_requested = true;
        else if (e.type == SDL_APP_WILLENTERBACKGROUND) world.app_paused(true);
        else if (e.type == SDL_APP_DIDENTERFOREGROUND) world.app_paused(false);
    }
    switch (e.type) {
        case SDL_WINDOWEVENT:
            // Key-ups go to whichever window has the focus, so keys held at this moment would
            // otherwise stay down.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all();
            break;
        case SDL_APP_WILLENTERBACKGROUND: release_all(); break;
        case SDL_KEYDOWN:
            // The system repeats a held key; skipping the repeats makes one hold a single press.
            if (!e.key.repeat) input_.press_key(key_name(e.key.keysym.sym));
            break;
        case SDL_KEYUP: input_.release_key(key_name(e.key.keysym.sym)); break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a finger
            const Vec2 s = window_scale(e.motion.windowID);
            // Captured, SDL's position drifts and stops at the edges: only the motion counts.
            const Vec2 at = mouse_captured_ ? screen_centre()
                                            : window_to_pixels(e.motion.windowID, e.motion.x, e.motion.y);
            // Relative motion is scaled like positions, with y turned up: yrel 3 at scale 2 gives
            // -6. The last argument is false while a capture change settles, which marks the
            // motion as not the player's.
            input_.mouse_motion(at, Vec2(e.motion.xrel * s.x, -e.motion.yrel * s.y), warp_frames_ == 0);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = engine_button(e.button.button);
            // Buttons without an engine number are dropped before the pointer is moved.
            if (b < 0) break;
            const Vec2 at = mouse_captured_ ? screen_centre()
                                            : window_to_pixels(e.button.windowID, e.button.x, e.button.y);
            // Moves the pointer to the click first, so that the press or release happens there
            // even if no motion event came before it.
            input_.mouse_motion(at, Vec2(0));
            if (e.type == SDL_MOUSEBUTTONDOWN) input_.press_mouse_button(b);
            else input_.release_mouse_button(b);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL reverses the values when the system scrolls "naturally"; multiplying by -1
            // restores the wheel's physical direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_.scroll(Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window, origin top-left.
            const Vec2 at(e.tfinger.x * screen_width_, (1.0f - e.tfinger.y) * screen_height_);
            // Only a finger going down may claim a new id.
            const int id =
                finger_to_touch_id(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // Reached by fingers canceled in release_all that are still on the glass; they are
            // ignored until they touch down again.
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) input_.touch_down(id, at);
            else if (e.type == SDL_FINGERMOTION) input_.touch_move(id, at);
            else {
                // The touch ends before the mapping goes, so the id cannot be given to another
                // finger while this one is still down.
                input_.touch_up(id, at);
                forget_finger(e.tfinger.touchId, e.tfinger.fingerId);
            }
            break;
        }
        // SDL passes a device index when a controller is added but an instance id when one is
        // removed, so the two values cannot be compared.
        case SDL_CONTROLLERDEVICEADDED: controllers_->device_added(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controllers_->device_removed(e.cdevice.which)) {
                // A removed controller sends no final axis events, so the sticks are centred here
                // or the last push would go on.
                input_.set_gamepad_stick(Input::Stick::Left, Vec2(0));
                input_.set_gamepad_stick(Input::Stick::Right, Vec2(0));
                input_.set_gyro(Vec2(0));  // its last reading must not keep turning the view
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Sticks report y down; the game's y is up.
            const float v = stick_value(e.caxis.value);
            // Only the two stick y axes are negated. SDL's triggers run from 0 upwards and keep
            // their sign.
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: gamepad_axis(GamepadAxis::LeftX, v); break;
                case SDL_CONTROLLER_AXIS_LEFTY: gamepad_axis(GamepadAxis::LeftY, -v); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: gamepad_axis(GamepadAxis::RightX, v); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: gamepad_axis(GamepadAxis::RightY, -v); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: gamepad_axis(GamepadAxis::LeftTrigger, v); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: gamepad_axis(GamepadAxis::RightTrigger, v); break;
                default: break;
            }
            break;
        }
        case SDL_JOYDEVICEADDED: controllers_->joystick_added(e.jdevice.which); break;
        case SDL_JOYDEVICEREMOVED:
            // As with the gamepad, no event will follow to bring the stick back to the centre.
            if (controllers_->joystick_removed(e.jdevice.which)) input_.set_joystick_stick(Vec2(0));
            break;
        case SDL_JOYAXISMOTION: {
            // Gamepads report through their controller events; a plain joystick's first
            // two axes are its stick (y down in SDL).
            if (!controllers_->is_plain_joystick(e.jaxis.which) || e.jaxis.axis > 1) break;
            // One event moves one axis, so the other is taken from the raw stick. Pushing axis 1
            // to -32767 gives v = -1 and stores y = +1, which is up.
            const Vec2 now = input_.joystick_raw_stick();
            const float v = stick_value(e.jaxis.value);
            input_.set_joystick_stick(e.jaxis.axis == 0 ? Vec2(v, now.y) : Vec2(now.x, -v));
            break;
        }
        case SDL_CONTROLLERSENSORUPDATE:
            // Updates may still be queued after gyro aim is switched off; without the gyro_on_
            // test one of them would undo the zero that set_gyro_enabled wrote.
            if (gyro_on_ && e.csensor.sensor == SDL_SENSOR_GYRO)
                input_.set_gyro(gyro_look_rate(
                    GyroDevice::Gamepad, Vec3(e.csensor.data[0], e.csensor.data[1], e.csensor.data[2]), 0));
            break;
        case SDL_SENSORUPDATE:
            // Accepts only the sensor that PhoneGyro opened; a negative id means none is open. The
            // orientation is read at each update because the phone may be turned during play.
            if (gyro_on_ && phone_gyro_->open_id() >= 0 && e.sensor.which == phone_gyro_->open_id())
                input_.set_gyro(gyro_look_rate(
                    GyroDevice::Phone, Vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]),
                    SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetDisplayOrientation(0) : 0));
            break;
        case SDL_CONTROLLERBUTTONDOWN: input_.press_key(gamepad_button_name(e.cbutton.button)); break;
        case SDL_CONTROLLERBUTTONUP: input_.release_key(gamepad_button_name(e.cbutton.button)); break;
        default: break;
    }
}

// ---------------------------------------------------------------- actions bound to controls

void InputSystem::set_action_controls(const std::string& action, std::vector<std::string> controls) {
    for (auto& c : controls) c = Input::normalize_key_name(c);
    std::erase_if(controls, [](const std::string& c) { return c.empty(); });
    action_controls_[action] = std::move(controls);
}

// An action never set and one set to an empty list look the same to the caller. The static vector
// gives the returned reference something to refer to after the call.
const std::vector<std::string>& InputSystem::action_controls(const std::string& action) const {
    static const std::vector<std::string> none;
    const auto it = action_controls_.find(action);
    return it == action_controls_.end() ? none : it->second;
}

// Accepts keyboard keys and named mouse buttons. Gamepad names are refused, as
// is_gamepad_button_name handles them, and the mouse test comes first because SDL's key lookup
// covers only the keyboard.
bool InputSystem::is_key_name(const std::string& name) {
    const std::string n = Input::normalize_key_name(name);
    if (n.empty() || n.rfind("gamepad ", 0) == 0 || Input::has_control_character(n)) return false;
    return Input::mouse_button_of(n) >= 0 || SDL_GetKeyFromName(n.c_str()) != SDLK_UNKNOWN;
}

bool InputSystem::is_gamepad_button_name(const std::string& name) {
    const std::string n = Input::normalize_key_name(name);
    if (n.rfind("gamepad ", 0) != 0 || Input::has_control_character(n)) return false;
    // Skips the eight characters of "gamepad ", so "gamepad a" leaves "a" for SDL's lookup.
    const std::string button = n.substr(8);
    // To SDL the triggers are axes, so its button lookup would refuse them, yet gamepad_axis
    // presses keys under these names.
    if (button == "lefttrigger" || button == "righttrigger") return true;
    return SDL_GameControllerGetButtonFromString(button.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

// ---------------------------------------------------------------- gyroscope

Vec2 InputSystem::gyro_look_rate(GyroDevice device, Vec3 r, int orientation) {
    // Turning right is a clockwise turn about the device's up axis; looking up a
    // counter-clockwise one about its right axis.
    if (device == GyroDevice::Gamepad) return Vec2(-r.y, r.x);
    // The screen turns with the phone but the sensor's axes do not, so the screen's up and right
    // are mapped onto them. In the default case a reading of (-0.5, 0, 0) gives (0.5, 0), a turn
    // to the right. An unknown orientation is treated as landscape too.
    switch (orientation) {
        case SDL_ORIENTATION_PORTRAIT: return Vec2(-r.y, r.x);
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return Vec2(r.y, -r.x);
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:  // the device's left side up: up is -x, right is +y
            return Vec2(r.x, r.y);
        default:  // landscape, its right side up: up is +x, right is -y
            return Vec2(-r.x, -r.y);
    }
}

// Only marks the devices as stale; they are switched in the next begin_frame that finds SDL
// running. Turning gyro off also clears the rate at once, because the last reading would otherwise
// keep turning the view.
void InputSystem::set_gyro_enabled(bool on) {
    if (on == gyro_on_) return;
    gyro_on_ = on;
    gyro_devices_stale_ = true;
    if (!on) input_.set_gyro(Vec2(0));
}

// The sensors follow gyro aim once SDL runs (the setting may come before the window).
void InputSystem::update_gyro_devices() {
    // The flag limits device switching to the first frame after a change.
    if (!gyro_devices_stale_) return;
    gyro_devices_stale_ = false;
    if (controllers_->started()) controllers_->set_gyro_enabled(gyro_on_);
    phone_gyro_->set_enabled(gyro_on_);
}

// An injected reading counts as a gyroscope, so scripts can use gyro aim on a machine without the
// sensor.
bool InputSystem::gyro_available() {
    if (played_gyro_) return true;
    if (controllers_->started() && controllers_->any_gyro()) return true;
    return SDL_WasInit(SDL_INIT_VIDEO) && phone_gyro_->present();
}

void InputSystem::gyro_reading(GyroDevice device, Vec3 rate) {
    // Recorded even while gyro aim is off, so that gyro_available is already true when it is
    // decided whether to offer the setting.
    played_gyro_ = true;
    // Orientation 0 is SDL's unknown value, so an injected phone reading is taken as landscape.
    if (gyro_on_) input_.set_gyro(gyro_look_rate(device, rate, 0));
}

// ---------------------------------------------------------------- vibration

void InputSystem::rumble(float strength, float seconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    seconds = std::max(seconds, 0.0f);
    // Drops the oldest request so that the history stays within kKeptRumbles. Requests are
    // recorded whether or not a device can play them.
    if (rumble_requests_.size() >= kKeptRumbles) rumble_requests_.erase(rumble_requests_.begin());
    rumble_requests_.push_back({strength, seconds});
    // Adding a half rounds to the nearest millisecond: 0.0126 s gives 13.1, cut to 13. The clamp
    // above keeps negative times out of the unsigned conversion.
    const auto ms = static_cast<unsigned>(seconds * 1000.0f + 0.5f);
    // A connected controller takes the vibration; the phone is tried only when there is none.
    if (controllers_->started() && controllers_->count() > 0) controllers_->rumble(strength, ms);
    else if (SDL_WasInit(SDL_INIT_VIDEO) && phone_haptic_->open()) phone_haptic_->rumble(strength, ms);
}

// This query calls open() on the phone's haptic device when no controller can rumble, so it may do
// more than read a flag.
bool InputSystem::rumble_available() {
    if (controllers_->started() && controllers_->any_rumble()) return true;
    return SDL_WasInit(SDL_INIT_VIDEO) && phone_haptic_->open();
}

// ---------------------------------------------------------------- UI pointers

// The single place where presses, drags and releases leave for the UI (which dispatches
// them in its own begin_frame, after this one).
void InputSystem::dispatch_pointer_events(World& world) {
    // With no forwarder set, pointer events simply do not reach a UI.
    if (pointer_forwarder_) pointer_forwarder_(world, input_);
}

// ---------------------------------------------------------------- actions

void InputSystem::add_action_set(InputActionSet set) {
    // A set with a known name is replaced in place, so names stay unique. Do not keep pointers
    // from find_action_set across a call: the contents may change or the storage move.
    for (auto& s : action_sets_) {
        if (s.name == set.name) {
            s = std::move(set);
            return;
        }
    }
    action_sets_.push_back(std::move(set));
}

const InputActionSet* InputSystem::find_action_set(const std::string& name) const {
    for (const auto& s : action_sets_)
        if (s.name == name) return &s;
    return nullptr;
}

// Removing first keeps one entry per PlayerInput, so a second call cannot deliver twice; it moves
// the entry to the end of the order.
void InputSystem::add_player_input(PlayerInput& p) {
    remove_player_input(p);
    player_inputs_.emplace_back(&p);
}

void InputSystem::remove_player_input(PlayerInput& p) {
    // Also sweeps out entries whose PlayerInput no longer exists, so the list is tidied on each
    // add and remove.
    std::erase_if(player_inputs_, [&](const Ref<PlayerInput>& r) { return !r || r.get() == &p; });
}

void InputSystem::deliver_actions(World& world) {
    // A receiver may enable or disable PlayerInputs while we deliver: walk a copy.
    const std::vector<Ref<PlayerInput>> targets = player_inputs_;
    for (const Ref<PlayerInput>& r : targets) {
        PlayerInput* p = r.get();
        // Tested here, just before delivery, because an earlier receiver may have destroyed or
        // disabled this one after the copy was made.
        if (!p || !p->is_active_and_enabled() || p->inert()) continue;
        world.guard(*p, false, [&] { p->deliver(*this); });
    }
}

// ---------------------------------------------------------------- virtual axis feeders

void InputSystem::add_feeder(Component& component, VirtualAxisFeeder& feeder) {
    remove_feeder(component);
    // The feeder is a bare pointer; the component's Ref tells whether it may still be called. The
    // feeder must therefore live at least as long as the component.
    feeders_.push_back({Ref<Component>(&component), &feeder});
}

void InputSystem::remove_feeder(const Component& component) {
    std::erase_if(feeders_, [&](const Feeder& f) { return !f.component || f.component.get() == &component; });
}

void InputSystem::before_updates(World& world) {
    // A feeder may enable or disable others while it runs: walk a copy.
    const std::vector<Feeder> feeders = feeders_;
    for (const Feeder& f : feeders) {
        Component* c = f.component.get();
        // The null test has to come first. A component that has not started, is inert or disabled,
        // or is about to be destroyed is passed over for this frame but keeps its registration.
        if (!c || !c->started() || c->inert() || c->pending_destroy() || !c->is_active_and_enabled())
            continue;
        // Feeders write to the shared axes in registration order, so when two set the same axis
        // the later one acts on what the earlier one left.
        world.guard(*c, false, [&] { f.feeder->feed_virtual_axes(virtual_axes_); });
    }
}

}  // namespace horda
