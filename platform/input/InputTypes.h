#pragma once

namespace horda {

class Registry;

// Registers the input components (PlayerInput) and the input console commands.
void register_input_types(Registry& registry);

}  // namespace horda
