/*
 * Turns held keys and stick positions into navigation commands, once per frame. Six controls each
 * have a Repeat slot that remembers whether they were held and when they fire next; Submit is read
 * from presses and has no slot.
 */
#include "platform/ui/UiNavigationInput.h"

#include <cmath>

#include "platform/input/Input.h"

namespace horda {

namespace {

bool any_held(const Input& in, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (in.key_held(k)) return true;
    return false;
}

bool any_pressed(const Input& in, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (in.key_pressed(k)) return true;
    return false;
}

}  // namespace

std::vector<UiNavigation> UiNavigationInput::update(const Input& in, float unscaled_dt) {
    std::vector<UiNavigation> out;
    // A stick's length is at least its larger axis, so a stick stopped here could not pass the
    // axis test below.
    if (!in.any_key_held() && in.keys_pressed().empty() &&
        glm::length(in.gamepad_stick(Input::Stick::Left)) < kStickThreshold &&
        glm::length(in.joystick_stick()) < kStickThreshold) {
        for (Repeat& r : repeats_) r.held = false;  // nothing held: nothing to move or repeat
        return out;
    }
    // The stick's direction: its larger axis, past the threshold.
    Vec2 stick = in.gamepad_stick(Input::Stick::Left);
    if (glm::length(in.joystick_stick()) > glm::length(stick)) stick = in.joystick_stick();
    // One axis counts, and a tie goes sideways: (0.6, 0.6) gives Right, while (0.4, 0.4) gives
    // nothing because 0.4 is under the threshold.
    const bool across = std::fabs(stick.x) >= std::fabs(stick.y);
    const float amount = across ? stick.x : stick.y;
    const bool stick_on = std::fabs(amount) >= kStickThreshold;
    const bool shift = any_held(in, {"left shift", "right shift"});
    const bool tab = in.key_held("tab");
    // Same order as kinds and repeats_, which share the index.
    const bool held[6] = {
        any_held(in, {"up", "gamepad dpup"}) || (stick_on && !across && amount > 0),
        any_held(in, {"down", "gamepad dpdown"}) || (stick_on && !across && amount < 0),
        any_held(in, {"left", "gamepad dpleft"}) || (stick_on && across && amount < 0),
        any_held(in, {"right", "gamepad dpright"}) || (stick_on && across && amount > 0),
        tab && !shift,
        tab && shift,
    };
    constexpr UiNavigation kinds[6] = {UiNavigation::Up,    UiNavigation::Down, UiNavigation::Left,
                                       UiNavigation::Right, UiNavigation::Next, UiNavigation::Previous};
    for (size_t i = 0; i < repeats_.size(); ++i) {
        Repeat& r = repeats_[i];
        if (!held[i]) {
            r.held = false;
            continue;
        }
        if (!r.held) {
            r.held = true;
            r.wait = kRepeatDelay;
            out.push_back(kinds[i]);
            continue;
        }
        r.wait -= unscaled_dt;
        // The overshoot is carried over to keep the rate even: a wait of 0.02 less a frame of 0.05
        // gives -0.03, so the next wait is 0.09.
        if (r.wait <= 0) {
            r.wait += kRepeatInterval;
            if (r.wait <= 0) r.wait = kRepeatInterval;  // a long frame repeats once
            out.push_back(kinds[i]);
        }
    }
    const bool alt = any_held(in, {"left alt", "right alt"});
    // Added last, so a direction from the same frame moves the focus before the press.
    if ((!alt && any_pressed(in, {"return", "keypad enter"})) || in.key_pressed("gamepad a"))
        out.push_back(UiNavigation::Submit);
    return out;
}

}  // namespace horda
