/*
 * Binds two scene settings to their fields; the touch key also records its presence, telling
 * absent from false.
 */
#include "platform/input/InputSettings.h"

#include "platform/core/SceneSettings.h"

namespace horda {

void InputSettings::register_settings() {
    SceneSettings::section<InputSettings>("")
        .field("emulate_touch_with_mouse", &InputSettings::emulate_touch_with_mouse,
               &InputSettings::emulate_touch_given)
        .field("capture_mouse", &InputSettings::capture_mouse);
}

}  // namespace horda
