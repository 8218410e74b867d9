#pragma once

namespace horda {

class Registry;

// Registers every navigation component type (navmesh marker, agent).
void register_navigation_types(Registry& registry);

}  // namespace horda
