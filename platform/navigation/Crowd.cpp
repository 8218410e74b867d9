#include "platform/navigation/Crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <stdexcept>

namespace horda {

namespace {

constexpr unsigned char kFullFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                     DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                                     DT_CROWD_SEPARATION;

// The agent's steering will ask for no motion this update: a zero velocity requested, no
// speed allowed, or no target and standing. DetourCrowd's avoidance would sample only
// zero velocities for it (its samples lie within the desired speed).
bool idle(const dtCrowdAgent& a) {
    if (a.targetState == DT_CROWDAGENT_TARGET_VELOCITY) return dtVlenSqr(a.targetPos) == 0.0f;
    if (a.targetState == DT_CROWDAGENT_TARGET_NONE)
        return a.desiredSpeed == 0.0f && dtVlenSqr(a.dvel) == 0.0f;
    return a.params.maxSpeed == 0.0f;
}

}  // namespace

Crowd::Crowd(const NavMesh& mesh, int max_agents)
    : far_(static_cast<size_t>(std::max(max_agents, 0)), 0), mesh_(mesh), crowd_(dtAllocCrowd()) {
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
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.queryFilterType = 0;
    return d;
}

void Crowd::apply_detail(dtCrowdAgentParams& d, int agent) const {
    // A far agent steers as one of a horde does.
    const bool far = far_[static_cast<size_t>(agent)] != 0;
    const bool horde = many_ || far;
    // Neighbours and walls within 8 radii (DetourCrowd's demo uses 12); in a horde, where
    // the nearest few are always close, within 4.
    d.collisionQueryRange = d.radius * (horde ? 4.0f : 8.0f);
    d.obstacleAvoidanceType = static_cast<unsigned char>(horde ? kManyAgents : kFewAgents);
    d.updateFlags = kFullFlags;
    if (far) d.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_TOPO);
    // The shortcut to a corner that came into sight, taken an update or three later.
    const unsigned period = far ? kFarVisibilityPeriod : many_ ? kHordeVisibilityPeriod : 1;
    if ((updates_ + static_cast<unsigned>(agent)) % period != 0)
        d.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
}

int Crowd::add(const NavPoint& p, const CrowdAgentParams& params) {
    const dtCrowdAgentParams d = to_detour(params);
    const int agent = crowd_->addAgent(&p.position.x, &d);
    if (agent >= 0) {
        far_[static_cast<size_t>(agent)] = 0;
        apply_detail(crowd_->getEditableAgent(agent)->params, agent);
    }
    return agent;
}

void Crowd::remove(int agent) {
    if (agent >= 0) crowd_->removeAgent(agent);
}

void Crowd::set_params(int agent, const CrowdAgentParams& params) {
    dtCrowdAgentParams d = to_detour(params);
    apply_detail(d, agent);
    crowd_->updateAgentParameters(agent, &d);
}

void Crowd::set_far(int agent, bool far) {
    if (agent < 0 || agent >= crowd_->getAgentCount()) return;
    far_[static_cast<size_t>(agent)] = far ? 1 : 0;
}

bool Crowd::far(int agent) const {
    return agent >= 0 && agent < crowd_->getAgentCount() && far_[static_cast<size_t>(agent)] != 0;
}

bool Crowd::request_target(int agent, const NavPoint& target, bool keep_path) {
    if (!crowd_->requestMoveTarget(agent, target.poly, &target.position.x)) return false;
    // What dtCrowd's own (private) replan request sets on top of a plain request.
    if (keep_path) crowd_->getEditableAgent(agent)->targetReplan = true;
    return true;
}

bool Crowd::slide_target(int agent, const NavPoint& target) {
    dtCrowdAgent* a = crowd_->getEditableAgent(agent);
    if (!a || !a->active || a->state != DT_CROWDAGENT_STATE_WALKING ||
        a->targetState != DT_CROWDAGENT_TARGET_VALID || a->corridor.getPathCount() == 0)
        return false;
    // moveAlongSurface is meant for short moves (it visits at most 16 polygons).
    constexpr float kMaxSlide = 3.0f;
    if (dtVdist2DSqr(a->corridor.getTarget(), &target.position.x) > kMaxSlide * kMaxSlide) return false;
    if (!a->corridor.moveTargetPosition(&target.position.x, &mesh_.query(), &mesh_.filter())) return false;
    if (a->corridor.getLastPoly() != target.poly ||
        dtVdist2DSqr(a->corridor.getTarget(), &target.position.x) > 1e-6f)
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
           (a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
            a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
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
    many_ = many_ ? active * 4 > kHorde * 3 : active > kHorde;
    ++updates_;
    for (int i = 0; i < crowd_->getAgentCount(); ++i) {
        dtCrowdAgent* a = crowd_->getEditableAgent(i);
        if (!a->active) continue;
        apply_detail(a->params, i);
        if (idle(*a)) a->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    }
    separation_.separate(*crowd_);
    crowd_->update(dt, nullptr);
}

}  // namespace horda
