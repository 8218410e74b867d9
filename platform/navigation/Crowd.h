#pragma once
// A DetourCrowd over one navmesh: agents that follow paths, steer around each other
// and keep apart.
#include <memory>

#include <DetourCrowd.h>

#include "platform/core/Math.h"
#include "platform/navigation/NavMesh.h"

namespace horda {

struct CrowdAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float max_speed = 3.5f;
    float max_acceleration = 8.0f;
    bool operator==(const CrowdAgentParams&) const = default;
};

class Crowd {
public:
    // `mesh` must outlive the crowd.
    Crowd(const NavMesh& mesh, int max_agents);
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // Index of the new agent at `p` (snapped onto the mesh), or -1 when full or off the mesh.
    int add(const NavPoint& p, const CrowdAgentParams& params);
    void remove(int agent);
    void set_params(int agent, const CrowdAgentParams& params);
    bool request_target(int agent, const NavPoint& target);
    // Stands still at once (velocity zeroed), keeping nothing of the old request.
    void halt(int agent);
    void update(float dt);

    const dtCrowdAgent* agent(int index) const { return crowd_->getAgent(index); }
    int max_agents() const { return crowd_->getAgentCount(); }
    const NavMesh& mesh() const { return mesh_; }

private:
    struct CrowdFree {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    dtCrowdAgentParams to_detour(const CrowdAgentParams& p) const;

    const NavMesh& mesh_;
    std::unique_ptr<dtCrowd, CrowdFree> crowd_;
};

}  // namespace horda
