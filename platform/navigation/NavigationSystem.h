#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/System.h"
#include "platform/navigation/Crowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavSettings.h"

namespace horda {

class NavAgent;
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
class NavigationSystem : public System {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    void update(World& world) override;
    void scene_loaded(World& world, Scene& scene, const Json& settings) override;

    const NavMesh* navmesh() const { return mesh_.get(); }
    Crowd* crowd() const { return crowd_.get(); }
    // The closest point on the navmesh, if any.
    std::optional<Vec3> nearest_point(const Vec3& p) const;
    // How the current mesh came to be, for diagnostics.
    bool built_while_loading() const { return built_while_loading_; }

    // Rebuilds the navmesh from the live objects of `scene` now (level tools, tests).
    void rebuild(World& world, Scene& scene);

    // ---- Used by NavAgent ----
    void add_agent(NavAgent& agent);
    void remove_agent(NavAgent& agent);
    // Puts the agent on the mesh at the nearest point to its object; false when none.
    bool place(NavAgent& agent);

private:
    void install(std::shared_ptr<const NavMesh> mesh, World& world);
    void steer(NavAgent& agent);
    void follow(NavAgent& agent, float dt);

    NavSettings settings_;
    std::shared_ptr<const NavMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;  // refers to mesh_: reset first
    std::vector<NavAgent*> agents_;
    bool built_while_loading_ = false;
};

}  // namespace horda
