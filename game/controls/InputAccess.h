#pragma once
// The platform's input as the controls read it: the input manager and the virtual axes.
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

}  // namespace controls
