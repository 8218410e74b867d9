#pragma once
// The platform's input as the controls read it: the input manager and the virtual axes.
#include <string>

#include "platform/character/FirstPersonController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace controls {

// The input manager of the world; throws ComponentError when the world has no input.
inline horda::Input& input(horda::World& world) {
    auto* sys = world.system<horda::InputSystem>();
    if (!sys) throw horda::ComponentError("no hay sistema de entrada");
    return sys->input();
}

inline horda::VirtualAxes& virtual_axes(horda::World& world) {
    auto* sys = world.system<horda::InputSystem>();
    if (!sys) throw horda::ComponentError("no hay sistema de entrada");
    return sys->virtual_axes();
}

// The character controller that carries `object` (it or one of its parents), or null.
inline horda::FirstPersonController* carrier(horda::SceneObject& object) {
    for (horda::SceneObject* o = &object; o; o = o->parent())
        if (auto* c = o->get_component<horda::FirstPersonController>()) return c;
    return nullptr;
}

// An axis ("Horizontal", "Vertical", "Mouse X", "Mouse Y") as the player moves and looks
// with it: through the character controller that carries the object (touch controls,
// keys, mouse and gamepad alike), else the input manager's.
inline float player_axis(horda::World& world, horda::FirstPersonController* controller,
                         const std::string& name) {
    return controller ? controller->input_axis(name) : input(world).axis(name);
}

}  // namespace controls
