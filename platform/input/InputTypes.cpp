/*
 * Registers the input component type and its settings, and adds the input console commands behind
 * a once-key so that repeated registration does not add them again.
 */
#include "platform/input/InputTypes.h"

#include "platform/automation/Console.h"
#include "platform/core/Registry.h"
#include "platform/input/InputConsole.h"
#include "platform/input/InputSettings.h"
#include "platform/input/PlayerInput.h"

namespace horda {

void register_input_types(Registry& registry) {
    PlayerInput::register_type(registry);
    InputSettings::register_settings();
    if (registry.once("input.console")) Console::add_extension(add_input_console_commands);
}

}  // namespace horda
