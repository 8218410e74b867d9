/*
 * Gives the registry the UI component types, each class adding its own entry through its static
 * register_type, and then hooks the UI's commands into the console.
 */
#include "platform/ui/UiTypes.h"

#include "platform/automation/Console.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusLinks.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/FocusStepper.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputVisibility.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiConsoleCommands.h"

namespace horda {

void register_ui_types(Registry& r) {
    // Console::add_extension takes no registry, so this early return is also what keeps a repeated
    // call from adding the console commands a second time.
    if (!r.once("ui")) return;
    RectTransform::register_type(r);
    Canvas::register_type(r);
    Graphic::register_type(r);  // before its kinds, which inherit its fields
    Image::register_type(r);
    Text::register_type(r);
    Slider::register_type(r);
    Button::register_type(r);
    OnScreenStick::register_type(r);
    InputVisibility::register_type(r);
    FocusScope::register_type(r);
    FocusStepper::register_type(r);
    FocusLinks::register_type(r);
    Console::add_extension(add_ui_console_commands);
}

}  // namespace horda
