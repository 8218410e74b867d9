/*
 * Turns held keys and stick positions into one 2D value per action, and builds the default player
 * action set. evaluate_action takes a value for each binding, from Input or from the caller's
 * on-screen stick, and lets them compete, so two controls used together never add up. The lookups
 * search by name in order and return pointers into the vectors they search.
 */
#include "platform/input/InputActionSet.h"

#include "platform/input/Input.h"

namespace horda {

namespace {
bool any_held(const Input& input, const std::vector<std::string>& keys) {
    for (const auto& k : keys)
        if (input.key_held(k)) return true;
    return false;
}

// Opposite groups cancel, so left and right together give x = 0. Right and up give (1, 1), which
// becomes about (0.71, 0.71).
Vec2 composite_value(const ActionBinding& b, const Input& input) {
    Vec2 v((any_held(input, b.right) ? 1.0f : 0.0f) - (any_held(input, b.left) ? 1.0f : 0.0f),
           (any_held(input, b.up) ? 1.0f : 0.0f) - (any_held(input, b.down) ? 1.0f : 0.0f));
    // A zero vector has no direction, and normalising it would divide by zero.
    return v == Vec2(0) ? v : glm::normalize(v);
}
}  // namespace

// Null when no action has the name; the first wins if two share it. Changing the vector can leave
// the pointer dangling.
const InputAction* ActionMap::find(const std::string& action) const {
    for (const auto& a : actions)
        if (a.name == action) return &a;
    return nullptr;
}

const ActionMap* InputActionSet::find(const std::string& map) const {
    for (const auto& m : maps)
        if (m.name == map) return &m;
    return nullptr;
}

InputActionSet player_input_actions() {
    ActionBinding stick;
    stick.source = ActionBinding::Source::GamepadLeftStick;
    ActionBinding wasd;
    wasd.source = ActionBinding::Source::KeyComposite2D;
    wasd.name = "WASD";
    wasd.up = {"q", "up"};  // Q, not W: this is how the game's set is bound
    wasd.down = {"s", "down"};
    wasd.left = {"a", "left"};
    wasd.right = {"d", "right"};
    ActionBinding on_screen;
    on_screen.source = ActionBinding::Source::OnScreenStick;
    ActionBinding joystick;
    joystick.source = ActionBinding::Source::JoystickStick;

    InputAction move{"Move", {stick, wasd, on_screen, joystick}};
    return InputActionSet{"playerInput", {ActionMap{"Player", {move}}}};
}

Vec2 evaluate_action(const InputAction& action, const Input& input, Vec2 on_screen_stick) {
    Vec2 best(0);
    float best_len = 0;
    for (const ActionBinding& b : action.bindings) {
        Vec2 v(0);
        switch (b.source) {
            case ActionBinding::Source::GamepadLeftStick: v = input.gamepad_stick(Input::Stick::Left); break;
            case ActionBinding::Source::KeyComposite2D: v = composite_value(b, input); break;
            case ActionBinding::Source::OnScreenStick: v = on_screen_stick; break;
            case ActionBinding::Source::JoystickStick: v = input.joystick_stick(); break;
        }
        const float len = glm::length(v);
        // Strictly longer, so a tie goes to the earlier binding and order in the list matters.
        // With a stick at (0.6, 0) and D held, the key's (1, 0) wins.
        if (len > best_len) {
            best = v;
            best_len = len;
        }
    }
    return best;
}

}  // namespace horda
