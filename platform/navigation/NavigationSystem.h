#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SlotList.h"
#include "platform/core/System.h"
#include "platform/navigation/Crowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavSettings.h"

namespace horda {

class NavAgent;
class NavMeshGate;
class World;

// The navmesh of the active scene and its crowd of agents.
//
// The navmesh is built with Recast from the geometry marked with NavMeshStatic, with
// the agent size from the scene file's "settings": {"navigation": {...}} (see
// NavSettings). While a scene loads, the build runs with the rest of the load's
// preparation (on the loading thread for an asynchronous load); when the scene is in
// place the marked geometry is gathered again from the objects, and if the file's
// reading differs from it (templates that change colliders, meshes from renderers)
// the mesh is rebuilt from the objects on the main thread.
//
// Each frame (after the per-frame steps) the crowd moves by the frame time; agents
// write their positions and rotations to their objects.
//
// Destinations renewed every frame (a zombie chasing the player) do not start a new
// path search every frame: while an agent has a settled path and the new destination
// is reachable over the surface from the old one, the end of the path slides to it.
// Otherwise a new search starts, at most every kMinReplanInterval per agent while the
// agent still has a path to walk; and once a frame the agent whose path is oldest
// (over kRefreshInterval, and slid since) gets a fresh search, so a path that
// followed a wandering target does not keep its detours.
//
// Agents the player cannot see steer at the crowd's far detail (see Crowd): farther
// than kFarDistance from the first active camera, or beyond kAroundDistance and more
// than kOutOfViewDegrees off its view direction (wider than a phone screen's view).
// They are back at full detail within kNearDistance and kInViewDegrees (no flicker at
// the line). With no camera every agent steers at full detail. An object is written
// only when its agent moved or turned.
class NavigationSystem : public System {
public:
    // Game seconds (see above).
    static constexpr float kMinReplanInterval = 0.25f;
    static constexpr float kRefreshInterval = 2.0f;
    // Metres from the camera (see above).
    static constexpr float kFarDistance = 30.0f;
    static constexpr float kNearDistance = 26.0f;
    static constexpr float kAroundDistance = 5.0f;
    // Degrees off the camera's view direction, on the ground.
    static constexpr float kOutOfViewDegrees = 80.0f;
    static constexpr float kInViewDegrees = 70.0f;

    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    void update(World& world) override;
    void scene_loaded(World& world, Scene& scene, const Json& settings) override;

    const NavMesh* navmesh() const { return mesh_.get(); }
    Crowd* crowd() const { return crowd_.get(); }
    // The active scene's navigation settings.
    const NavSettings& settings() const { return settings_; }
    // The closest point on the navmesh, if any.
    std::optional<Vec3> nearest_point(const Vec3& p) const;
    // How the current mesh came to be, for diagnostics.
    bool built_while_loading() const { return built_while_loading_; }

    // Where the player looks from, for the agents' detail (see above): the first active
    // camera's position and view direction, given by a source the runtime sets (the camera
    // lives in a layer above this one). No source, or a source that gives none: every agent
    // at full detail.
    struct Viewpoint {
        Vec3 position{0};
        Vec3 forward{0};
    };
    void set_viewpoint_source(std::function<std::optional<Viewpoint>()> source) {
        viewpoint_source_ = std::move(source);
    }

    // Rebuilds the navmesh from the live objects of `scene` now (level tools, tests).
    void rebuild(World& world, Scene& scene);

    // ---- Used by NavMeshGate ----
    // The gate opened or closed: its polygons follow, and every agent's path is searched again.
    void apply_gate(NavMeshGate& gate);
    // Room in the crowd for at least `count` agents in this scene (a level's spawner
    // asks for its whole horde): the crowd holds the larger of this and the scene's
    // settings.navigation.maxAgents, at most NavSettings::kMaxAgentsLimit. Growing a
    // crowd that has agents puts them on it again (their paths are searched anew).
    // An agent that finds the crowd full is an error in the log and stands still.
    void reserve_agents(World& world, int count);
    int crowd_capacity() const { return std::max(settings_.max_agents, reserved_); }

    // ---- Used by NavAgent ----
    void add_agent(NavAgent& agent);
    void remove_agent(NavAgent& agent);
    // Puts the agent on the mesh at the nearest point to its object; false when none.
    bool place(NavAgent& agent);

private:
    void install(std::shared_ptr<const NavMesh> mesh, World& world, const std::vector<NavMeshGate*>& gates);
    void steer(NavAgent& agent, float dt);
    void follow(NavAgent& agent, float dt);
    // Far or full detail for each agent, by its distance from the camera.
    void choose_detail(const std::vector<NavAgent*>& agents);
    void update_path(NavAgent& agent);
    // The nearest point on the mesh, remembered for the last position asked: a crowd
    // chasing one player asks for the same point once per agent and frame.
    std::optional<NavPoint> nearest_cached(const Vec3& p);

    NavSettings settings_;
    std::shared_ptr<const NavMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;         // refers to mesh_: reset first
    SlotList<NavAgent> agents_;            // leaving costs the same however many there are
    std::vector<NavAgent*> frame_agents_;  // this frame's, kept from frame to frame
    bool built_while_loading_ = false;
    int reserved_ = 0;  // reserve_agents, this scene
    Vec3 cached_query_{0};
    std::optional<NavPoint> cached_point_;
    bool cache_valid_ = false;
    bool slot_freed_ = false;              // an agent left the crowd since the last frame
    bool retry_placement_ = false;         // during update: agents left out of a full crowd try again
    std::vector<Ref<NavMeshGate>> gates_;  // of the current mesh, by gate index
    bool replan_all_ = false;              // a gate changed since the last update
    std::function<std::optional<Viewpoint>()> viewpoint_source_;
};

}  // namespace horda
