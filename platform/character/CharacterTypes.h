#pragma once

namespace horda {

class Registry;

// Registers the character controller.
void register_character_types(Registry& registry);

}  // namespace horda
