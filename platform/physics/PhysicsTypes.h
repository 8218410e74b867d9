#pragma once

namespace horda {

class Registry;

// Registers every physics component type (colliders, rigid body).
void register_physics_types(Registry& registry);

}  // namespace horda
