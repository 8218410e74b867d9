/*
 * Registers the navigation components with the given registry in one call, and the navigation
 * settings with the scene settings, which need no registry.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/navigation/NavMeshStatic.h"
#include "platform/navigation/NavSettings.h"

namespace horda {

void register_navigation_types(Registry& registry) {
    NavMeshStatic::register_type(registry);
    NavAgent::register_type(registry);
    NavMeshGate::register_type(registry);
    NavSettings::register_settings();
}

}  // namespace horda
