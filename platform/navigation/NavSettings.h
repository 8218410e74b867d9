#pragma once

namespace horda {

// Navmesh and crowd settings of a scene, from its file's "settings": {"navigation": {...}}:
//   "agentRadius": 0.5, "agentHeight": 2, "agentClimb": 0.4 (step height), "agentSlope": 45 (degrees),
//   "cellSize": 0.25, "cellHeight": 0.2 (voxel size of the build), "maxAgents": 512 (1 to 4096)
// Recast also drops slopes so steep that neighbouring cells differ by more than the
// climb height: above about atan(agentClimb / (2 × cellSize)), 38° with the defaults,
// whatever agentSlope says.
struct NavSettings {
    float agent_radius = 0.5f;
    float agent_height = 2.0f;
    float agent_climb = 0.4f;
    float agent_slope = 45.0f;
    float cell_size = 0.25f;
    float cell_height = 0.2f;
    int max_agents = 512;
    static constexpr int kMaxAgentsLimit = 4096;

    // Registers the keys with the scene settings (SceneSettings), once per process.
    static void register_settings();
};

}  // namespace horda
