#pragma once
// A DetourCrowd over one navmesh: agents that follow paths, steer around each other
// and keep apart.
//
// Steering costs by what an agent can show: an agent with nowhere to go (halted, or
// standing with no target) samples no avoidance velocities (they would all be zero); a
// far agent (set_far: out of the player's sight or too far to tell) steers with the
// horde's settings whatever the crowd's size, without topology optimisation, and
// shortens its path by what it sees every fourth update only (an agent of a horde,
// every second).
#include <memory>
#include <vector>

#include <DetourCrowd.h>

#include "platform/core/Math.h"
#include "platform/navigation/CrowdAgentParams.h"
#include "platform/navigation/CrowdSeparation.h"
#include "platform/navigation/NavMesh.h"

namespace horda {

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
    // A new path search to `target`. With `keep_path` the agent keeps walking the part of
    // its current path the first quick search confirms while the full search runs
    // (DetourCrowd's replan), instead of heading for the quick search's best guess.
    bool request_target(int agent, const NavPoint& target, bool keep_path = false);
    // Moves the end of the agent's settled path to `target` along the mesh surface, with
    // no new search: the cheap way to follow a target that moves a little every frame.
    // False when the agent has no settled path or the surface from the old end does not
    // reach `target` (a wall between them, or too far); the path end may have moved
    // part of the way then.
    bool slide_target(int agent, const NavPoint& target);
    // The agent has a settled path (complete, or as close as the mesh allows).
    bool has_path(int agent) const;
    // A search for the agent's target is under way.
    bool planning(int agent) const;
    // Stands still at once (velocity zeroed), keeping nothing of the old request.
    void halt(int agent);
    // Steers the agent at the far detail (see above) or at full detail again.
    void set_far(int agent, bool far);
    bool far(int agent) const;
    void update(float dt);

    const dtCrowdAgent* agent(int index) const { return crowd_->getAgent(index); }
    int max_agents() const { return crowd_->getAgentCount(); }
    const NavMesh& mesh() const { return mesh_; }

private:
    struct CrowdFree {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    dtCrowdAgentParams to_detour(const CrowdAgentParams& p) const;

    // Avoidance settings: DetourCrowd's types for a few agents and for a horde.
    static constexpr int kFewAgents = 0, kManyAgents = 1;
    static constexpr int kHorde = 150;
    bool many_ = false;
    // The settings that depend on the crowd's size and the agent's detail.
    void apply_detail(dtCrowdAgentParams& d, int agent) const;

    // Updates between two visibility optimisations of an agent of a horde and of a far
    // agent (staggered by index).
    static constexpr unsigned kHordeVisibilityPeriod = 2, kFarVisibilityPeriod = 4;
    std::vector<unsigned char> far_;  // per agent index
    unsigned updates_ = 0;

    const NavMesh& mesh_;
    std::unique_ptr<dtCrowd, CrowdFree> crowd_;
    CrowdSeparation separation_;
};

}  // namespace horda
