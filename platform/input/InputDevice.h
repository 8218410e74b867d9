#pragma once
// The kind of input the player is using: the kind whose last deliberate event came latest
// (a finger on the screen, the mouse moved or clicked, a key, a gamepad button or a stick
// pushed past half way). The HUD shows its touch controls only while it is Touch; menus
// show their focus only while it is Keyboard or Gamepad.
#include <utility>

#include "platform/core/FieldTraits.h"

namespace horda {

enum class InputDevice { Touch, Mouse, Keyboard, Gamepad };

template <>
struct EnumNames<InputDevice> {
    static constexpr std::pair<InputDevice, const char*> values[] = {
        {InputDevice::Touch, "Touch"},
        {InputDevice::Mouse, "Mouse"},
        {InputDevice::Keyboard, "Keyboard"},
        {InputDevice::Gamepad, "Gamepad"},
    };
};

}  // namespace horda
