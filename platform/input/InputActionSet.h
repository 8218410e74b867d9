#pragma once
// Input actions: named sets of maps of actions, each action bound to several controls.
// An action's value is the value of its binding pushed furthest this frame.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace horda {

class Input;

struct ActionBinding {
    enum class Source {
        GamepadLeftStick,
        KeyComposite2D,  // four groups of keys: up, down, left, right
        OnScreenStick,   // the value the on-screen stick reports (InputSystem::set_stick_move)
        JoystickStick,   // a joystick that is not a gamepad (flight stick, arcade stick)
    };
    Source source = Source::GamepadLeftStick;
    std::string name;  // composite name ("WASD"), informative
    std::vector<std::string> up, down, left, right;
};

struct InputAction {
    std::string name;
    std::vector<ActionBinding> bindings;
};

struct ActionMap {
    std::string name;
    std::vector<InputAction> actions;
    const InputAction* find(const std::string& action) const;
};

struct InputActionSet {
    std::string name;
    std::vector<ActionMap> maps;
    const ActionMap* find(const std::string& map) const;
};

// The game's set "playerInput": map "Player" with the 2D action "Move" on the gamepad's
// left stick, the composite "WASD" (up Q or up arrow, down S or down arrow, left A or
// left arrow, right D or right arrow), the on-screen stick and a joystick's stick.
InputActionSet player_input_actions();

// The 2D value of `action` this frame. A key composite gives unit length vectors
// (diagonals are normalised); sticks pass their value through.
Vec2 evaluate_action(const InputAction& action, const Input& input, Vec2 on_screen_stick);

}  // namespace horda
