/*
 * Collects input events as they arrive and turns them into a steady state for one frame. Event
 * methods change the live state (down_now_, button_now_, live_mouse_position_) and add to the
 * went_ and pending_ members; update() moves these into the members that the key, button and axis
 * queries read, then empties them for the next frame. Stick, gyroscope and screen size values are
 * stored at once, but sticks and gyroscope reach the named axes only in update(). Touches go
 * through touches_, and each change to one is normally paired with a pointer event for the UI.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace horda {

namespace {

// Compares exactly, so both sides must hold names already passed through normalize_key_name.
bool any_in(const std::set<std::string>& set, const std::vector<std::string>& names) {
    for (const auto& n : names)
        if (set.count(n)) return true;
    return false;
}

// Rescales what lies past the dead zone so that the output starts at 0 instead of jumping to 0.19:
// 0.595 gives (0.595 - 0.19) / 0.81 = 0.5, and -0.595 gives -0.5.
float dead_zone(float v) {
    const float a = std::fabs(v);
    if (a <= Input::kStickDeadZone) return 0;
    const float scaled = std::min(1.0f, (a - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone));
    return v < 0 ? -scaled : scaled;
}

bool valid_button(int b) { return b >= 0 && b < Input::kMouseButtons; }

}  // namespace

// These key names are stored as written, so they must be in normalized form. The number picks the
// left stick component: 0 for x, 1 for y.
Input::Input() {
    button_axes_.push_back({"Horizontal", {"a", "left"}, {"d", "right"}, 0, AxisSmoother{}});
    button_axes_.push_back({"Vertical", {"s", "down"}, {"w", "up"}, 1, AxisSmoother{}});
}

// Lowers the case and trims spaces at both ends, keeping inner ones: " Left Shift " becomes "left
// shift". A name of spaces alone becomes "", which press_key ignores.
std::string Input::normalize_key_name(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    // tolower is undefined for negative values, which a plain char can hold for bytes above 0x7f;
    // hence the cast.
    for (char c : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto b = out.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    const auto e = out.find_last_not_of(' ');
    return out.substr(b, e - b + 1);
}

// The cast keeps bytes of 0x80 and up, as in UTF-8 names, from turning negative and counting as
// below 0x20.
bool Input::has_control_character(const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// ---------------------------------------------------------------- events

void Input::press_key(const std::string& name) {
    const std::string key = normalize_key_name(name);
    if (key.empty() || down_now_.count(key)) return;  // auto-repeat is not a new press
    down_now_.insert(key);
    went_down_.insert(key);
    pending_device_ = key.rfind("gamepad ", 0) == 0 ? InputDevice::Gamepad : InputDevice::Keyboard;
}

void Input::release_key(const std::string& name) {
    const std::string key = normalize_key_name(name);
    if (!down_now_.erase(key)) return;
    // went_down_ is left alone: a key tapped between two updates reads as pressed and released in
    // the same frame, though not as held.
    went_up_.insert(key);
}

void Input::move_mouse(Vec2 delta) { mouse_motion(live_mouse_position_ + delta, delta); }

// Every held button is a pointer of its own to the UI, so one movement with two buttons down
// queues two Move events.
void Input::mouse_motion(Vec2 position, Vec2 delta, bool takes_over) {
    pending_mouse_delta_ += delta;
    // Counted apart as well, so that update() can take the finger's share out of the look axes.
    if (emulated_touch_id_ >= 0) pending_finger_delta_ += delta;
    if (takes_over && delta != Vec2(0) && !emulate_touch_) pending_device_ = InputDevice::Mouse;
    live_mouse_position_ = position;
    for (int b = 0; b < kMouseButtons; ++b) {
        if (!button_now_[b]) continue;
        if (b == 0 && emulated_touch_id_ >= 0) {
            touches_.move(emulated_touch_id_, position);
            pending_pointer_events_.push_back({PointerInput::Kind::Move, emulated_touch_id_, position});
        } else {
            pending_pointer_events_.push_back({PointerInput::Kind::Move, mouse_pointer_id(b), position});
        }
    }
}

void Input::press_mouse_button(int button) {
    if (!valid_button(button) || button_now_[button]) return;
    button_now_[button] = true;
    button_went_down_[button] = true;
    const Vec2 at = live_mouse_position_;
    pending_device_ = button == 0 && emulate_touch_ ? InputDevice::Touch : InputDevice::Mouse;
    // The finger id is chosen at the press and kept until the finger ends, so its moves and its
    // release reach the same touch.
    if (button == 0 && emulate_touch_) {
        emulated_touch_id_ = free_touch_id();
        touches_.down(emulated_touch_id_, at);
        pending_pointer_events_.push_back({PointerInput::Kind::Down, emulated_touch_id_, at});
    } else {
        pending_pointer_events_.push_back({PointerInput::Kind::Down, mouse_pointer_id(button), at});
    }
}

void Input::release_mouse_button(int button) {
    if (!valid_button(button) || !button_now_[button]) return;
    button_now_[button] = false;
    button_went_up_[button] = true;
    const Vec2 at = live_mouse_position_;
    // Tests the finger id and not emulate_touch_: a button pressed before emulation was switched
    // on ends as the mouse pointer it began as.
    if (button == 0 && emulated_touch_id_ >= 0) {
        touches_.up(emulated_touch_id_, at);
        pending_pointer_events_.push_back({PointerInput::Kind::Up, emulated_touch_id_, at});
        emulated_touch_id_ = -1;
    } else {
        pending_pointer_events_.push_back({PointerInput::Kind::Up, mouse_pointer_id(button), at});
    }
}

void Input::scroll(Vec2 amount) {
    pending_scroll_ += amount;
    if (amount != Vec2(0)) pending_device_ = InputDevice::Mouse;
}

void Input::touch_down(int id, Vec2 position) {
    // Asked before down() changes the answer. A second down for the same id becomes a Move, so the
    // UI does not get two presses in a row.
    const bool was_down = touches_.is_down(id);
    touches_.down(id, position);
    pending_device_ = InputDevice::Touch;
    pending_pointer_events_.push_back(
        {was_down ? PointerInput::Kind::Move : PointerInput::Kind::Down, id, position});
}

void Input::touch_move(int id, Vec2 position) {
    if (!touches_.is_down(id)) return;
    touches_.move(id, position);
    pending_device_ = InputDevice::Touch;
    pending_pointer_events_.push_back({PointerInput::Kind::Move, id, position});
}

void Input::touch_up(int id, Vec2 position) {
    if (!touches_.is_down(id)) return;
    touches_.up(id, position);
    pending_pointer_events_.push_back({PointerInput::Kind::Up, id, position});
}

void Input::touch_cancel(int id) {
    if (!touches_.is_down(id)) return;
    // Read while the finger is still down, as the release event below needs its last position.
    const Vec2 at = touches_.position_of(id);
    touches_.cancel(id);
    // The UI still needs the release, or a pressed button would stay pressed.
    pending_pointer_events_.push_back({PointerInput::Kind::Up, id, at});
}

void Input::release_all() {
    for (const auto& k : down_now_) went_up_.insert(k);
    down_now_.clear();
    // Buttons go before the touches: releasing the left one lifts an emulated finger and resets
    // its id. Buttons that are not held are skipped.
    for (int b = 0; b < kMouseButtons; ++b) release_mouse_button(b);
    for (const Touch& t : touches_.cancel_all())
        pending_pointer_events_.push_back({PointerInput::Kind::Up, t.id, t.position});
    // The sticks read 0 until their next event. The smoothed key axes are not reset here; they
    // fall back over the following updates.
    left_stick_ = right_stick_ = raw_left_stick_ = raw_right_stick_ = Vec2(0);
    joystick_stick_ = raw_joystick_stick_ = Vec2(0);
    gyro_ = Vec2(0);
}

void Input::set_gamepad_stick(Stick stick, Vec2 value) {
    // The dead zone works on x and y separately, so a stick pushed almost straight up gives
    // exactly 0 for x. The raw value is kept unclamped.
    const Vec2 v(dead_zone(std::clamp(value.x, -1.0f, 1.0f)), dead_zone(std::clamp(value.y, -1.0f, 1.0f)));
    (stick == Stick::Left ? left_stick_ : right_stick_) = v;
    (stick == Stick::Left ? raw_left_stick_ : raw_right_stick_) = value;
    // Uses the value before the dead zone: (0.3, 0.45) moves the axes but does not change the
    // input in use, as 0.45 is below 0.5.
    if (std::max(std::fabs(value.x), std::fabs(value.y)) >= kStickTakesOver)
        pending_device_ = InputDevice::Gamepad;
}

// Handled like a gamepad stick, but kept apart: update() does not mix it into the named axes, so
// it is read through joystick_stick().
void Input::set_joystick_stick(Vec2 value) {
    joystick_stick_ =
        Vec2(dead_zone(std::clamp(value.x, -1.0f, 1.0f)), dead_zone(std::clamp(value.y, -1.0f, 1.0f)));
    raw_joystick_stick_ = value;
    if (std::max(std::fabs(value.x), std::fabs(value.y)) >= kStickTakesOver)
        pending_device_ = InputDevice::Gamepad;
}

void Input::set_screen_size(int width, int height) {
    // At least 1, so that dividing by the screen size cannot divide by zero.
    screen_width_ = std::max(width, 1);
    screen_height_ = std::max(height, 1);
}

void Input::set_emulate_touch_with_mouse(bool on) {
    if (!on && emulated_touch_id_ >= 0) {
        touches_.cancel(emulated_touch_id_);
        emulated_touch_id_ = -1;
    }
    emulate_touch_ = on;
}

int Input::free_touch_id() const {
    // With ids 0 and 2 down this returns 1. The loop ends because only finitely many fingers can
    // be down.
    for (int id = 0;; ++id)
        if (!touches_.is_down(id)) return id;
}

// ---------------------------------------------------------------- frame

void Input::update(float unscaled_dt) {
    device_ = pending_device_;
    // Copied, not swapped: a key stays down over many frames until its release.
    held_ = down_now_;
    // The swap hands over the new sets and leaves the previous frame's in went_down_ and went_up_.
    // Without the clears below, those old presses would come back in the next frame.
    pressed_.swap(went_down_);
    released_.swap(went_up_);
    went_down_.clear();
    went_up_.clear();

    button_held_ = button_now_;
    button_pressed_ = button_went_down_;
    button_released_ = button_went_up_;
    button_went_down_.fill(false);
    button_went_up_.fill(false);

    mouse_position_ = live_mouse_position_;
    mouse_delta_ = pending_mouse_delta_;
    scroll_delta_ = pending_scroll_;
    // Must be computed before the pending values are zeroed. A drag of 10 pixels made wholly as
    // the finger gives 0 here, while mouse_delta_ keeps the 10.
    const Vec2 look_delta = mouse_delta_ - pending_finger_delta_;
    pending_mouse_delta_ = pending_scroll_ = pending_finger_delta_ = Vec2(0);

    touches_.publish();
    pointer_events_.swap(pending_pointer_events_);
    pending_pointer_events_.clear();

    // Reads held_, so it has to come after the keys are published above.
    for (ButtonAxis& a : button_axes_) update_button_axis(a, unscaled_dt);
    const Vec2 mouse_look = look_delta * kMouseSensitivity * mouse_look_scale_;
    // The stick gives a rate and needs the frame time; the mouse gives a distance and does not. At
    // scales of 1, a full stick over 1/60 s adds 60 / 60 = 1 unit, the same as 10 pixels of mouse
    // movement.
    const Vec2 stick_look =
        right_stick_ * kRightStickLookRate * unscaled_dt * stick_look_scale_ * stick_look_assist_;
    const Vec2 gyro_look =
        gyro_enabled_ ? gyro_ * kGyroLookUnitsPerRadian * unscaled_dt * gyro_look_scale_ : Vec2(0);
    mouse_x_ = mouse_look.x + stick_look.x + gyro_look.x;
    mouse_y_ = mouse_look.y + stick_look.y + gyro_look.y;
    wheel_ = scroll_delta_.y * kMouseSensitivity;
}

void Input::set_look_scale(Vec2 mouse, Vec2 stick) {
    mouse_look_scale_ = mouse;
    stick_look_scale_ = stick;
}

void Input::set_gyro(Vec2 look_rate) {
    // NaN fails the comparison with the dead zone and would spread into the look axes, so values
    // that are not finite become 0. Unlike the sticks, a rate past the zone is not rescaled: 0.03
    // stays 0.03.
    const auto zone = [](float v) { return !std::isfinite(v) || std::fabs(v) < kGyroDeadZone ? 0.0f : v; };
    gyro_ = Vec2(zone(look_rate.x), zone(look_rate.y));
}

void Input::set_gyro_look(bool enabled, Vec2 scale) {
    gyro_enabled_ = enabled;
    gyro_look_scale_ = scale;
}

void Input::set_axis_keys(const std::string& axis, std::vector<std::string> negative,
                          std::vector<std::string> positive) {
    for (ButtonAxis& a : button_axes_) {
        if (a.name != axis) continue;
        // The new lists replace the old ones, and names that normalize to "" are dropped. With
        // both lists empty the axis follows the stick alone.
        a.negative.clear();
        a.positive.clear();
        for (const auto& k : negative)
            if (!normalize_key_name(k).empty()) a.negative.push_back(normalize_key_name(k));
        for (const auto& k : positive)
            if (!normalize_key_name(k).empty()) a.positive.push_back(normalize_key_name(k));
    }
}

void Input::update_button_axis(ButtonAxis& a, float dt) {
    const bool neg = any_in(held_, a.negative);
    const bool pos = any_in(held_, a.positive);
    // Opposite keys held together cancel out to 0.
    const float key_raw = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
    // Stepped even when the stick wins below, so the smoothed key value stays current.
    const float key_value = a.smoother.step(key_raw, dt);
    const float stick = a.stick_component == 0 ? left_stick_.x : left_stick_.y;
    // Keys and stick share the axis: the one pushed further wins.
    a.raw = std::fabs(stick) > std::fabs(key_raw) ? stick : key_raw;
    // Each result makes its own choice: with key_raw 1, key_value 0.3 and the stick at 0.5, raw is
    // 1 but value is 0.5. On a tie the keys win.
    a.value = std::fabs(stick) > std::fabs(key_value) ? stick : key_value;
}

// ---------------------------------------------------------------- queries

const Input::ButtonAxis* Input::find_button_axis(const std::string& name) const {
    for (const ButtonAxis& a : button_axes_)
        if (a.name == name) return &a;
    return nullptr;
}

bool Input::has_axis(const std::string& name) const {
    // Keep these names in step with axis_raw, which gives 0 for an unknown name just as for an
    // axis at rest.
    return find_button_axis(name) || name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel";
}

float Input::axis(const std::string& name) const {
    if (const ButtonAxis* a = find_button_axis(name)) return a->value;
    // The mouse axes have no smoothing, so both queries give the same value for them.
    return axis_raw(name);
}

float Input::axis_raw(const std::string& name) const {
    if (const ButtonAxis* a = find_button_axis(name)) return a->raw;
    if (name == "Mouse X") return mouse_x_;
    if (name == "Mouse Y") return mouse_y_;
    if (name == "Mouse ScrollWheel") return wheel_;
    return 0;
}

bool Input::key_held(const std::string& name) const { return held_.count(normalize_key_name(name)) > 0; }
bool Input::key_pressed(const std::string& name) const {
    return pressed_.count(normalize_key_name(name)) > 0;
}
bool Input::key_released(const std::string& name) const {
    return released_.count(normalize_key_name(name)) > 0;
}

namespace {
// Indexed by button number and compared with normalized names, so entries must be lower case.
// Raising kMouseButtons needs a name here too, or the new entry is a null pointer.
const char* const kMouseButtonNames[Input::kMouseButtons] = {"mouse left", "mouse right", "mouse middle",
                                                             "mouse x1", "mouse x2"};
}

int Input::mouse_button_of(const std::string& control) {
    const std::string n = normalize_key_name(control);
    for (int b = 0; b < kMouseButtons; ++b)
        if (n == kMouseButtonNames[b]) return b;
    return -1;
}

std::string Input::mouse_button_name(int button) {
    return valid_button(button) ? kMouseButtonNames[button] : "";
}

// Mouse button names are tried first; any other name is looked up as a key.
bool Input::control_held(const std::string& name) const {
    const int b = mouse_button_of(name);
    return b >= 0 ? mouse_button_held(b) : key_held(name);
}
bool Input::control_pressed(const std::string& name) const {
    const int b = mouse_button_of(name);
    return b >= 0 ? mouse_button_pressed(b) : key_pressed(name);
}
bool Input::control_released(const std::string& name) const {
    const int b = mouse_button_of(name);
    return b >= 0 ? mouse_button_released(b) : key_released(name);
}

// The range check comes first, so a bad button number reads false instead of indexing outside the
// array.
bool Input::mouse_button_held(int b) const { return valid_button(b) && button_held_[b]; }
bool Input::mouse_button_pressed(int b) const { return valid_button(b) && button_pressed_[b]; }
bool Input::mouse_button_released(int b) const { return valid_button(b) && button_released_[b]; }

const Touch& Input::touch(int index) const {
    // Negative indices are refused before the cast to size_t, which would turn them into huge
    // ones.
    if (index < 0 || index >= touch_count())
        throw std::out_of_range("touch index " + std::to_string(index) + " out of range (" +
                                std::to_string(touch_count()) + " touches)");
    return touches_.touches()[static_cast<size_t>(index)];
}

}  // namespace horda
