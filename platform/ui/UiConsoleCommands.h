#pragma once

namespace horda {

class Console;

// `click PATH`: clicks the button at PATH as a tap would, when it is active in the
// hierarchy and interactable. `text PATH`: prints the label's text at PATH. `focus`: the path
// of the stop the keys and the gamepad are on (UiSystem's focus), or null.
void add_ui_console_commands(Console& console);

}  // namespace horda
