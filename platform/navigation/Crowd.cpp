#include "platform/navigation/Crowd.h"

#include <DetourCommon.h>

#include <stdexcept>

namespace horda {

Crowd::Crowd(const NavMesh& mesh, int max_agents) : mesh_(mesh), crowd_(dtAllocCrowd()) {
    const float max_radius = mesh.settings().agent_radius * 2;
    if (!crowd_ || !crowd_->init(max_agents, max_radius, &mesh.mesh()))
        throw std::runtime_error("cannot initialise the crowd");
    // Medium-quality avoidance: plenty for zombies, a fraction of the default cost.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(kFewAgents, &avoid);
    // A horde: one ring and no refinement (6 samples instead of 22); in a crowd that
    // thick an agent's way is settled by its neighbours more than by a finer search.
    avoid.adaptiveRings = 1;
    avoid.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(kManyAgents, &avoid);
    crowd_->getEditableFilter(0)->setIncludeFlags(NavMesh::kWalkFlag);
}

dtCrowdAgentParams Crowd::to_detour(const CrowdAgentParams& p) const {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxSpeed = std::max(0.0f, p.max_speed);
    d.maxAcceleration = std::max(0.0f, p.max_acceleration);
    apply_horde_settings(d);
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    d.queryFilterType = 0;
    return d;
}

void Crowd::apply_horde_settings(dtCrowdAgentParams& d) const {
    // Neighbours and walls within 8 radii (DetourCrowd's demo uses 12); in a horde, where
    // the nearest few are always close, within 4.
    d.collisionQueryRange = d.radius * (many_ ? 4.0f : 8.0f);
    d.obstacleAvoidanceType = static_cast<unsigned char>(many_ ? kManyAgents : kFewAgents);
}

int Crowd::add(const NavPoint& p, const CrowdAgentParams& params) {
    const dtCrowdAgentParams d = to_detour(params);
    return crowd_->addAgent(&p.position.x, &d);
}

void Crowd::remove(int agent) {
    if (agent >= 0) crowd_->removeAgent(agent);
}

void Crowd::set_params(int agent, const CrowdAgentParams& params) {
    const dtCrowdAgentParams d = to_detour(params);
    crowd_->updateAgentParameters(agent, &d);
}

bool Crowd::request_target(int agent, const NavPoint& target, bool keep_path) {
    if (!crowd_->requestMoveTarget(agent, target.poly, &target.position.x)) return false;
    // What dtCrowd's own (private) replan request sets on top of a plain request.
    if (keep_path) crowd_->getEditableAgent(agent)->targetReplan = true;
    return true;
}

bool Crowd::slide_target(int agent, const NavPoint& target) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent);
    if (!a || !a->active || a->state != DT_CROWDAGENT_STATE_WALKING || a->targetState != DT_CROWDAGENT_TARGET_VALID ||
        a->corridor.getPathCount() == 0)
        return false;
    // moveAlongSurface is meant for short moves (it visits at most 16 polygons).
    constexpr float kMaxSlide = 3.0f;
    if (dtVdist2DSqr(a->corridor.getTarget(), &target.position.x) > kMaxSlide * kMaxSlide) return false;
    if (!a->corridor.moveTargetPosition(&target.position.x, &mesh_.query(), &mesh_.filter())) return false;
    if (a->corridor.getLastPoly() != target.poly || dtVdist2DSqr(a->corridor.getTarget(), &target.position.x) > 1e-6f)
        return false;
    // The request is now this target: dtCrowd's own checks (replan when the path ends
    // short of the target polygon) compare against these.
    a->targetRef = target.poly;
    dtVcopy(a->targetPos, &target.position.x);
    return true;
}

bool Crowd::has_path(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    return a && a->active && a->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool Crowd::planning(int agent) const {
    const dtCrowdAgent* a = crowd_->getAgent(agent);
    return a && a->active &&
           (a->targetState == DT_CROWDAGENT_TARGET_REQUESTING || a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

void Crowd::halt(int agent) {
    const float zero[3] = {0, 0, 0};
    crowd_->requestMoveVelocity(agent, zero);
    if (dtCrowdAgent* a = crowd_->getEditableAgent(agent)) {
        dtVset(a->vel, 0, 0, 0);
        dtVset(a->dvel, 0, 0, 0);
        dtVset(a->nvel, 0, 0, 0);
    }
}

void Crowd::update(float dt) {
    // The horde settings from more than kHorde agents on, back below 3/4 of that.
    int active = 0;
    for (int i = 0; i < crowd_->getAgentCount(); ++i) active += crowd_->getAgent(i)->active ? 1 : 0;
    const bool many = many_ ? active * 4 > kHorde * 3 : active > kHorde;
    if (many != many_) {
        many_ = many;
        for (int i = 0; i < crowd_->getAgentCount(); ++i)
            if (dtCrowdAgent* a = crowd_->getEditableAgent(i); a->active) apply_horde_settings(a->params);
    }
    separation_.separate(*crowd_);
    crowd_->update(dt, nullptr);
}

}  // namespace horda
