#pragma once

namespace horda {

class Registry;

// Registers the components that turn the player's presses into actions on the scene
// (KeyBindings, ClickRaycaster, KeySound).
void register_interaction_types(Registry& registry);

}  // namespace horda
