#pragma once

namespace horda {

class Registry;

// Registers the UI component types and the UI console commands (once per process).
void register_ui_types(Registry& r);

}  // namespace horda
