#pragma once
// The keys and gamepad controls that move the UI's focus, turned into UiSystem's
// navigation commands: the arrows, the d-pad and the left stick (past half way) move it,
// Tab and Shift+Tab step through a panel in reading order, Enter (not Alt+Enter, the full
// screen's) and the gamepad's A press. A direction (or Tab) held repeats after
// kRepeatDelay seconds, every kRepeatInterval; presses do not repeat.
#include <array>
#include <vector>

#include "platform/ui/FocusNavigation.h"

namespace horda {

class Input;

class UiNavigationInput {
public:
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;
    static constexpr float kStickThreshold = 0.5f;

    // This frame's commands from the input's state; `unscaled_dt` times the repeats (menus
    // run with the game frozen).
    std::vector<UiNavigation> update(const Input& in, float unscaled_dt);

private:
    struct Repeat {
        bool held = false;
        float wait = 0;  // seconds to the next repeat
    };
    // Up, Down, Left, Right, Next, Previous.
    std::array<Repeat, 6> repeats_{};
};

}  // namespace horda
