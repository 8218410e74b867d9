/*
 * Binds the keys of a scene's "navigation" settings to the NavSettings fields, each with the
 * limits its value must keep.
 */
#include "platform/navigation/NavSettings.h"

#include "platform/core/SceneSettings.h"

namespace horda {

void NavSettings::register_settings() {
    // maxAgents shares its ceiling with NavigationSystem::reserve_agents, so neither the scene
    // file nor a request at run time can ask for more.
    SceneSettings::section<NavSettings>("navigation")
        .field("agentRadius", &NavSettings::agent_radius)
        .above(0)
        .field("agentHeight", &NavSettings::agent_height)
        .above(0)
        .field("agentClimb", &NavSettings::agent_climb)
        .above(0)
        .field("agentSlope", &NavSettings::agent_slope)
        .above(0)
        .below(90)
        .field("cellSize", &NavSettings::cell_size)
        .above(0)
        .field("cellHeight", &NavSettings::cell_height)
        .above(0)
        // Every agent has its slot (and path) allocated when the crowd is made.
        .field("maxAgents", &NavSettings::max_agents)
        .range(1, kMaxAgentsLimit);
}

}  // namespace horda
