#pragma once
// The input manager: keys, mouse buttons, mouse position and movement, wheel, touches,
// gamepad sticks and the named axes, as one consistent state per frame.
//
// Events (from the platform's event pump, the console or tests) accumulate between
// frames; update() turns them into this frame's state, which every query reads.
// So a key pressed between two frames is "pressed this frame" during exactly one frame.
//
// Conventions: positions are drawable pixels with the origin at the bottom-left of the
// screen and y up (mouse, touches, UI pointers). Mouse buttons: 0 left, 1 right, 2 middle.
// Key names are lower case ("w", "up", "left shift", "space", "return"); lookups ignore case.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/input/AxisSmoother.h"
#include "platform/input/InputDevice.h"
#include "platform/input/PointerInput.h"
#include "platform/input/TouchTracker.h"

namespace horda {

class Input {
public:
    static constexpr int kMouseButtons = 5;
    // Pointer movement scale of "Mouse X" / "Mouse Y": pixels × 0.1.
    static constexpr float kMouseSensitivity = 0.1f;
    // Gamepad sticks: values below this are 0, the rest rescaled to 0..1.
    static constexpr float kStickDeadZone = 0.19f;
    // "Mouse X"/"Mouse Y" units per second at a fully deflected right stick.
    static constexpr float kRightStickLookRate = 60.0f;
    // "Mouse X"/"Mouse Y" units per radian a gyroscope turns: with the character
    // controller's 2 degrees per unit, the view turns as far as the device does.
    static constexpr float kGyroLookUnitsPerRadian = 28.647890f;
    // Gyroscope rates below this (radians per second) are 0: a device held still drifts not.
    static constexpr float kGyroDeadZone = 0.02f;
    // A stick pushed this far (before the dead zone) makes the gamepad the input in use; a
    // stick that rests a little off centre does not.
    static constexpr float kStickTakesOver = 0.5f;

    enum class Stick { Left, Right };

    Input();

    // ---- Events ----
    void press_key(const std::string& name);
    void release_key(const std::string& name);
    // Moves the pointer by `delta` pixels (y up).
    void move_mouse(Vec2 delta);
    // The pointer is now at `position` (pixels, origin bottom-left), having moved by `delta`.
    // `takes_over` false: the movement does not make the mouse the input in use (the
    // system moved the pointer, as when it lets a held mouse go).
    void mouse_motion(Vec2 position, Vec2 delta, bool takes_over = true);
    void press_mouse_button(int button);
    void release_mouse_button(int button);
    void scroll(Vec2 amount);
    void touch_down(int id, Vec2 position);
    void touch_move(int id, Vec2 position);
    void touch_up(int id, Vec2 position);
    void touch_cancel(int id);
    // Focus lost, app sent to the background: every key and button is released and
    // every touch canceled, so nothing stays stuck.
    void release_all();
    // -1..1 each, y up; the dead zone is applied here.
    void set_gamepad_stick(Stick stick, Vec2 value);
    // The stick of a joystick that is not a gamepad (its first two axes): -1..1, y up,
    // with the dead zone applied.
    void set_joystick_stick(Vec2 value);
    void set_screen_size(int width, int height);
    // The player's look speeds: multipliers of the mouse's and the right stick's share of
    // "Mouse X" / "Mouse Y" (1, 1 each by default; a negative y inverts the pitch).
    void set_look_scale(Vec2 mouse, Vec2 stick);
    // A gyroscope's turn, as the view should follow it: x the yaw rate (positive turns
    // right), y the pitch rate (positive looks up), radians per second; the dead zone is
    // applied here. It adds to "Mouse X"/"Mouse Y" like the right stick, scaled by `scale`
    // (a negative y inverts the pitch), while enabled (off by default).
    void set_gyro(Vec2 look_rate);
    Vec2 gyro() const { return gyro_; }
    void set_gyro_look(bool enabled, Vec2 scale);
    bool gyro_enabled() const { return gyro_enabled_; }
    // A multiplier of the right stick's look from the next frame on (1 by default), for an
    // aim assist that slows the look near a target. The mouse and the gyroscope keep theirs.
    void set_stick_look_assist(float factor) { stick_look_assist_ = factor; }
    float stick_look_assist() const { return stick_look_assist_; }
    // The keys of the "Horizontal" or "Vertical" axis (default a/left and d/right, s/down
    // and w/up). Unknown axis names are ignored.
    void set_axis_keys(const std::string& axis, std::vector<std::string> negative,
                       std::vector<std::string> positive);

    // Desktop: the left mouse button acts as one finger (touch list and UI pointer).
    // While it does, the pointer's movement is the finger's: "Mouse X" and "Mouse Y"
    // leave it out (mouse_delta() still has it), so a drag on a stick or a look panel
    // does not also turn the view.
    void set_emulate_touch_with_mouse(bool on);
    bool emulate_touch_with_mouse() const { return emulate_touch_; }

    // The input in use (InputDevice.h) from the next frame on; at start Touch, as on a phone
    // (a desktop window sets Mouse). Events change it: a touch (or the emulated finger) to
    // Touch, mouse movement, buttons and the wheel to Mouse (movement not while the mouse plays
    // a finger), a key to Keyboard, a gamepad button, trigger or stick past kStickTakesOver,
    // or a joystick's stick, to Gamepad. Releases, gyroscope readings and a stick coming back
    // change nothing.
    void set_device(InputDevice device) { device_ = pending_device_ = device; }

    // Starts the frame: publishes what happened since the previous call. `unscaled_dt`
    // advances the axis smoothing (unscaled, so menus work at time scale 0).
    void update(float unscaled_dt);

    // ---- This frame's state ----
    InputDevice device() const { return device_; }
    // Named axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel".
    // Unknown names read 0.
    float axis(const std::string& name) const;
    float axis_raw(const std::string& name) const;
    bool has_axis(const std::string& name) const;

    bool key_held(const std::string& name) const;
    bool key_pressed(const std::string& name) const;   // went down since the previous frame
    bool key_released(const std::string& name) const;  // went up since the previous frame
    bool any_key_held() const { return !held_.empty(); }
    // The keys (gamepad buttons included) that went down since the previous frame.
    const std::set<std::string>& keys_pressed() const { return pressed_; }

    // A control by name: a key ("r", "gamepad x") or a mouse button ("mouse left",
    // "mouse right", "mouse middle", "mouse x1", "mouse x2").
    bool control_held(const std::string& name) const;
    bool control_pressed(const std::string& name) const;
    bool control_released(const std::string& name) const;
    // The mouse button a control name stands for, or -1; and the name of button 0..4.
    static int mouse_button_of(const std::string& control);
    static std::string mouse_button_name(int button);

    bool mouse_button_held(int button) const;
    bool mouse_button_pressed(int button) const;
    bool mouse_button_released(int button) const;
    Vec2 mouse_position() const { return mouse_position_; }
    Vec2 mouse_delta() const { return mouse_delta_; }
    Vec2 mouse_scroll_delta() const { return scroll_delta_; }

    int touch_count() const { return static_cast<int>(touches_.touches().size()); }
    const std::vector<Touch>& touches() const { return touches_.touches(); }
    // Throws std::out_of_range for an index outside 0..touch_count()-1.
    const Touch& touch(int index) const;

    // With the dead zone applied.
    Vec2 gamepad_stick(Stick stick) const { return stick == Stick::Left ? left_stick_ : right_stick_; }
    // As last set.
    Vec2 gamepad_raw_stick(Stick stick) const {
        return stick == Stick::Left ? raw_left_stick_ : raw_right_stick_;
    }
    Vec2 joystick_stick() const { return joystick_stick_; }
    Vec2 joystick_raw_stick() const { return raw_joystick_stick_; }
    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }

    // UI pointer presses, drags and releases of this frame, in event order.
    const std::vector<PointerInput>& pointer_events() const { return pointer_events_; }

    bool touch_is_down(int id) const { return touches_.is_down(id); }
    // The lowest touch id that no finger down uses (new fingers get it).
    int free_touch_id() const;

    static std::string normalize_key_name(const std::string& name);
    // A NUL or another control character ends or garbles a name on its way to SDL ("r\0x"
    // reads as "r"): no key, button or action is named with one.
    static bool has_control_character(const std::string& name);

private:
    Vec2 mouse_look_scale_{1};
    Vec2 stick_look_scale_{1};
    Vec2 gyro_look_scale_{1};
    Vec2 gyro_{0};
    bool gyro_enabled_ = false;
    float stick_look_assist_ = 1;
    struct ButtonAxis {
        std::string name;
        std::vector<std::string> negative, positive;
        int stick_component;  // 0: left stick x, 1: left stick y
        AxisSmoother smoother;
        float value = 0, raw = 0;
    };
    const ButtonAxis* find_button_axis(const std::string& name) const;
    void update_button_axis(ButtonAxis& axis, float dt);

    // Between frames.
    std::set<std::string> down_now_, went_down_, went_up_;
    std::array<bool, kMouseButtons> button_now_{}, button_went_down_{}, button_went_up_{};
    Vec2 live_mouse_position_{0};
    Vec2 pending_mouse_delta_{0}, pending_scroll_{0};
    Vec2 pending_finger_delta_{0};  // the part of the mouse movement made as the emulated finger
    std::vector<PointerInput> pending_pointer_events_;
    TouchTracker touches_;
    bool emulate_touch_ = false;
    int emulated_touch_id_ = -1;  // the finger the mouse plays, while its left button is down
    InputDevice pending_device_ = InputDevice::Touch;

    // This frame.
    std::set<std::string> held_, pressed_, released_;
    std::array<bool, kMouseButtons> button_held_{}, button_pressed_{}, button_released_{};
    Vec2 mouse_position_{0}, mouse_delta_{0}, scroll_delta_{0};
    Vec2 left_stick_{0}, right_stick_{0}, raw_left_stick_{0}, raw_right_stick_{0};
    Vec2 joystick_stick_{0}, raw_joystick_stick_{0};
    std::vector<PointerInput> pointer_events_;
    InputDevice device_ = InputDevice::Touch;
    std::vector<ButtonAxis> button_axes_;
    float mouse_x_ = 0, mouse_y_ = 0, wheel_ = 0;
    int screen_width_ = 1280, screen_height_ = 720;
};

}  // namespace horda
