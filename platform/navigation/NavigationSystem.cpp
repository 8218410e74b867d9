/*
 * Turns marked level geometry into a navmesh and moves a crowd of agents over it. A preparer
 * builds the mesh from the scene file; scene_loaded takes that result if the live objects give the
 * same geometry, and otherwise rebuilds. Both ways end in install, which replaces mesh, gates and
 * crowd together and places the listed agents again. Each update steers the agents (placement,
 * parameters, destinations), renews paths, steps the crowd and then copies the results to the
 * objects. The slot index in an agent's nav() ties it to the crowd and is -1 while it has no place
 * there.
 */
#include "platform/navigation/NavigationSystem.h"

#include <chrono>
#include <cmath>

#include "platform/core/SceneSettings.h"
#include "platform/core/World.h"
#include "platform/navigation/LevelGeometry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshGate.h"

namespace horda {

namespace {

constexpr const char* kPreparedKey = "navmesh";

// What the load's preparation left for scene_loaded.
struct PreparedNavMesh {
    NavSettings settings;
    std::optional<NavGeometry> geometry;  // null: the file alone could not tell
    // Null when there was no geometry, when it was empty, or when the build failed; only the last
    // is an error for scene_loaded to log.
    std::shared_ptr<const NavMesh> mesh;
    std::string error;
};

// Keeps radius and height at 0.01 or more and speed and acceleration from going negative. A
// stopped agent gets speed 0, so steer sees a change of is_stopped as a change of parameters too.
CrowdAgentParams params_of(const NavAgent& a) {
    return {std::max(0.01f, a.radius), std::max(0.01f, a.height),
            a.is_stopped ? 0.0f : std::max(0.0f, a.speed), std::max(0.0f, a.acceleration)};
}

// Height is left out: from (0, 0, 0) to (3, 9, 4) the distance is 5.
float flat_distance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

NavigationSystem::NavigationSystem(World& world) {
    PrefabLibrary* prefabs = &world.prefabs();
    World* w = &world;
    // The result leaves only through the returned std::any, and the system itself is not captured.
    // scene_loaded must cast to this same shared_ptr type, or it finds nothing and rebuilds.
    world.add_preparer(ScenePreparer{kPreparedKey, [prefabs, w](const Json& file) -> std::any {
                                         auto out = std::make_shared<PreparedNavMesh>();
                                         const auto settings = file.find("settings");
                                         // Checked before the preparers run; reading touches no state of the
                                         // world.
                                         out->settings = SceneSettings::get<NavSettings>(
                                             *w, settings == file.end() ? Json::object() : *settings);
                                         out->geometry = gather_file_geometry(file, *prefabs);
                                         if (out->geometry && !out->geometry->empty())
                                             out->mesh =
                                                 NavMesh::build(*out->geometry, out->settings, out->error);
                                         return out;
                                     }});
}

// Agents may outlive the system. With their back pointer cleared, a later remove_agent or update
// has no stale system or slot to reach through.
NavigationSystem::~NavigationSystem() {
    crowd_.reset();
    for (NavAgent* a : agents_.items()) {
        if (!a) continue;
        a->nav().system = nullptr;
        a->nav().index = -1;
    }
}

// The settings are stored before anything is installed, because install sizes the crowd from them.
// Room reserved for the previous scene is dropped first.
void NavigationSystem::scene_loaded(World& world, Scene& scene, const Json& settings) {
    reserved_ = 0;
    settings_ = SceneSettings::get<NavSettings>(world, settings);  // checked as the file loaded
    std::vector<NavMeshGate*> gates;
    const NavGeometry live = gather_scene_geometry(scene, &gates);
    if (auto it = scene.prepared().find(kPreparedKey); it != scene.prepared().end()) {
        const auto* prepared = std::any_cast<std::shared_ptr<PreparedNavMesh>>(&it->second);
        if (prepared && *prepared && (*prepared)->geometry && (*prepared)->geometry->same_as(live)) {
            // The geometry matches but the build failed: the message kept by the preparation is
            // logged here, and install gets a null mesh, which leaves the scene without a crowd.
            if (!(*prepared)->mesh && !live.empty())
                world.log().error(scene.name() + ": navmesh: " + (*prepared)->error);
            built_while_loading_ = true;
            install((*prepared)->mesh, world, gates);
            return;
        }
    }
    rebuild(world, scene);
}

void NavigationSystem::rebuild(World& world, Scene& scene) {
    std::vector<NavMeshGate*> gates;
    const NavGeometry live = gather_scene_geometry(scene, &gates);
    std::shared_ptr<const NavMesh> mesh;
    if (!live.empty()) {
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        mesh = NavMesh::build(live, settings_, error);
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!mesh) world.log().error(scene.name() + ": navmesh: " + error);
        else world.log().debug("navmesh built from the scene's objects in " + std::to_string(ms) + " ms");
    }
    built_while_loading_ = false;
    install(std::move(mesh), world, gates);
}

// Swaps in a new mesh, or none. The old crowd goes before the mesh it refers to, and agents and
// old gates lose their indices, which meant slots and polygons of what is being replaced.
void NavigationSystem::install(std::shared_ptr<const NavMesh> mesh, World&,
                               const std::vector<NavMeshGate*>& gates) {
    crowd_.reset();
    for (NavAgent* a : agents_.items())
        if (a) a->nav().index = -1;
    for (const Ref<NavMeshGate>& g : gates_)
        if (g) g->gate_index = -1;
    gates_.clear();
    cache_valid_ = false;
    mesh_ = std::move(mesh);
    if (!mesh_) return;
    // A gate's place in the gathered list is its index in the mesh. Its current state is copied
    // over, since a gate switched before it had an index was ignored by apply_gate.
    for (size_t i = 0; i < gates.size() && static_cast<int>(i) < mesh_->gate_count(); ++i) {
        gates[i]->gate_index = static_cast<int>(i);
        gates_.emplace_back(gates[i]);
        mesh_->set_gate_open(static_cast<int>(i), gates[i]->open());
    }
    crowd_ = std::make_unique<Crowd>(*mesh_, crowd_capacity());
    for (NavAgent* a : agents_.items())
        if (a) place(*a);
}

// Ignores a gate that is not part of the current mesh; comparing the pointer also catches an index
// that now belongs to another gate.
void NavigationSystem::apply_gate(NavMeshGate& gate) {
    if (!mesh_ || gate.gate_index < 0 || gate.gate_index >= static_cast<int>(gates_.size()) ||
        gates_[static_cast<size_t>(gate.gate_index)].get() != &gate)
        return;
    if (mesh_->gate_open(gate.gate_index) == gate.open()) return;
    mesh_->set_gate_open(gate.gate_index, gate.open());
    // Opening or closing can change which surface is nearest. The new searches wait for the next
    // update, so several gates switched in one frame cause one round of them.
    cache_valid_ = false;
    replan_all_ = true;
}

// Only ever grows the crowd within a scene. With maxAgents 512, a count of 300 changes nothing,
// 800 makes room for 800, and 5000 is logged and cut to 4096.
void NavigationSystem::reserve_agents(World& world, int count) {
    if (count > NavSettings::kMaxAgentsLimit) {
        world.log().error("navigation: room for " + std::to_string(count) +
                          " agents asked for; the crowd holds at most " +
                          std::to_string(NavSettings::kMaxAgentsLimit));
        count = NavSettings::kMaxAgentsLimit;
    }
    if (count <= crowd_capacity()) return;
    // Kept even when there is no crowd yet: install reads it through crowd_capacity when it makes
    // one.
    reserved_ = count;
    if (!crowd_ || !mesh_) return;
    // A larger crowd on the same mesh (its doorways keep their state); every agent joins it
    // again, and one that found the old crowd full may have room now.
    crowd_.reset();
    for (NavAgent* a : agents_.items()) {
        if (!a) continue;
        a->nav().index = -1;
        a->nav().reported = false;
    }
    cache_valid_ = false;
    crowd_ = std::make_unique<Crowd>(*mesh_, crowd_capacity());
    for (NavAgent* a : agents_.items())
        if (a) place(*a);
}

std::optional<Vec3> NavigationSystem::nearest_point(const Vec3& p) const {
    if (!mesh_) return std::nullopt;
    const auto hit = mesh_->nearest(p);
    return hit ? std::optional<Vec3>(mesh_->on_surface(*hit)) : std::nullopt;
}

// ---------------------------------------------------------------- agents

void NavigationSystem::add_agent(NavAgent& agent) {
    auto& n = agent.nav();
    if (n.system == this) return;
    n.system = this;
    n.index = -1;
    n.reported = false;
    agents_.add(&agent);
    // Without a crowd the agent just waits in the list, and install places it later.
    if (crowd_) place(agent);
}

void NavigationSystem::remove_agent(NavAgent& agent) {
    auto& n = agent.nav();
    if (n.system != this) return;
    if (crowd_ && n.index >= 0) {
        crowd_->remove(n.index);
        // Lets agents left out of a full crowd try again in the next update.
        slot_freed_ = true;
    }
    n.index = -1;
    n.system = nullptr;
    n.crowd_full = false;
    agents_.remove(&agent);
}

// Gives the agent a fresh slot, also when it already had one. A failure is logged once, and the
// reported flag stays set until a placement succeeds or the flag is reset elsewhere.
bool NavigationSystem::place(NavAgent& agent) {
    auto& n = agent.nav();
    auto report = [&](const std::string& why) {
        if (!n.reported) agent.world().log().error(agent.describe() + ": " + why);
        n.reported = true;
        return false;
    };
    if (!crowd_) return report("no navmesh in this scene");
    const auto p = mesh_->nearest(agent.object().position());
    if (!p) return report("no navmesh near the agent");
    // Released only after a point on the mesh was found, so a failed search keeps the old slot,
    // and before the add, so that in a full crowd the agent can take its own place again.
    if (n.index >= 0) crowd_->remove(n.index);
    n.applied = params_of(agent);
    n.stopped = false;
    n.holding = false;
    n.index = crowd_->add(*p, n.applied);
    n.crowd_full = n.index < 0;
    if (n.index < 0)
        return report("the crowd is full (" + std::to_string(crowd_->max_agents()) +
                      " agents; settings.navigation.maxAgents): this agent stands still");
    agent.object().set_position(mesh_->on_surface(*p));
    n.written_position = agent.object().position();
    // The new slot has no path, so a destination the agent already had must be requested again.
    n.destination_dirty = n.has_destination;
    n.since_request = 0;
    n.slid = false;
    n.reported = false;
    return true;
}

// Brings one agent's slot in line with its component before the crowd moves. Placement comes
// first, because everything after it needs a valid index.
void NavigationSystem::steer(NavAgent& agent, float dt) {
    auto& n = agent.nav();
    // Left out of a full crowd: tries again once another agent has left it.
    const bool retry = n.crowd_full && retry_placement_;
    if (n.index < 0 && ((n.reported && !retry) || !place(agent))) return;
    // An exact comparison works because place and follow store the position as read back from the
    // object. Any other value means a teleport, and the agent is placed anew.
    if (agent.object().position() != n.written_position && !place(agent)) return;  // moved by code
    n.since_request += dt;
    const CrowdAgentParams params = params_of(agent);
    if (!(params == n.applied)) {
        crowd_->set_params(n.index, params);
        n.applied = params;
    }
    // Halts once, on the first stopped frame. Returning here leaves a new destination marked dirty
    // until the agent walks again.
    if (agent.is_stopped) {
        if (!n.stopped) crowd_->halt(n.index);
        n.stopped = true;
        return;
    }
    if (n.stopped) {
        n.stopped = false;
        n.holding = false;
        n.destination_dirty = n.has_destination;
    }
    if (n.destination_dirty) update_path(agent);
    if (n.has_destination && agent.stopping_distance > 0) {
        const dtCrowdAgent* a = crowd_->agent(n.index);
        const float d = flat_distance(Vec3(a->npos[0], a->npos[1], a->npos[2]), n.requested);
        // With a stopping distance of 2, an agent 1.5 from its target halts and holds. If the
        // target moves to 3 away, the hold ends in this frame and the path is requested in the
        // next.
        if (d <= agent.stopping_distance && !n.holding) {
            crowd_->halt(n.index);
            n.holding = true;
        } else if (n.holding && d > agent.stopping_distance) {
            n.holding = false;
            n.destination_dirty = true;  // walk again next frame
        }
    }
}

// Tries the cheapest way first: only note the target while holding, then slide the end of the
// path, then search. Returning with destination_dirty still set means another try next frame.
void NavigationSystem::update_path(NavAgent& agent) {
    auto& n = agent.nav();
    const auto target = nearest_cached(n.destination);
    if (!target) {
        n.destination_dirty = false;  // nowhere on the mesh: keep the old request
        return;
    }
    if (n.holding) {
        // Halted within the stopping distance: nothing to plan while the target stays close.
        n.requested = target->position;
        n.destination_dirty = false;
        return;
    }
    // A search under way finishes first; the new destination is taken up after it.
    if (crowd_->planning(n.index)) return;
    const bool settled = crowd_->has_path(n.index);
    if (settled && crowd_->slide_target(n.index, *target)) {
        n.requested = target->position;
        n.destination_dirty = false;
        n.slid = true;
        return;
    }
    // Only an agent with a path to walk waits: 0.1 s after its last search it keeps walking the
    // old path, while one without a path searches at once.
    if (settled && n.since_request < kMinReplanInterval) return;  // try again next frame
    const bool nearby = settled && flat_distance(target->position, n.requested) < 5.0f;
    crowd_->request_target(n.index, *target, nearby);
    n.requested = target->position;
    n.destination_dirty = false;
    n.since_request = 0;
    n.slid = false;
}

std::optional<NavPoint> NavigationSystem::nearest_cached(const Vec3& p) {
    // A miss is remembered as well. update, install, apply_gate and a growing crowd clear the
    // cache, since its answer holds for one state of the mesh only.
    if (!cache_valid_ || p != cached_query_) {
        cached_query_ = p;
        cached_point_ = mesh_->nearest(p);
        cache_valid_ = true;
    }
    return cached_point_;
}

void NavigationSystem::follow(NavAgent& agent, float dt) {
    auto& n = agent.nav();
    if (n.index < 0) return;
    const dtCrowdAgent* a = crowd_->agent(n.index);
    if (!a || !a->active) return;
    SceneObject& obj = agent.object();
    // Unchanged values are not written: the object and what hangs from it keep their
    // cached transforms (a zombie standing at the player, one held in a packed crowd).
    // The rotation is read before the position is written: the world matrix is then
    // worked out once, when next needed, not once more here.
    const Vec3 flat(a->vel[0], 0, a->vel[2]);
    const float speed = glm::length(flat);
    // Below 0.05 the velocity gives no steady direction to face, and at zero the division by speed
    // would fail.
    if (agent.angular_speed > 0 && dt > 0 && speed > 0.05f) {
        const Quat was = obj.rotation();
        const Quat turned =
            rotate_towards(was, quat_look_rotation(flat / speed, kUp), agent.angular_speed * dt);
        if (turned != was) obj.set_rotation(turned);
    }
    // The crowd's height is corrected by the offset of the polygon the agent stands on, the first
    // of its corridor.
    const Vec3 at(a->npos[0], a->npos[1] - mesh_->surface_offset(a->corridor.getFirstPoly()), a->npos[2]);
    if (at != n.written_position) {
        obj.set_position(at);
        n.written_position = obj.position();
    }
}

void NavigationSystem::choose_detail(const std::vector<NavAgent*>& agents) {
    const std::optional<Viewpoint> camera = viewpoint_source_ ? viewpoint_source_() : std::nullopt;
    const Vec3 eye = camera ? camera->position : Vec3(0);
    Vec3 look = camera ? camera->forward : kForward;
    look.y = 0;
    const bool vertical =
        glm::dot(look, look) < 1e-6f;  // looking straight up or down: no side is out of view
    if (!vertical) look = glm::normalize(look);
    const float out_cos = std::cos(glm::radians(kOutOfViewDegrees)),
                in_cos = std::cos(glm::radians(kInViewDegrees));
    for (NavAgent* agent : agents) {
        const int index = agent->nav().index;
        if (index < 0) continue;
        if (!camera) {
            crowd_->set_far(index, false);
            continue;
        }
        const dtCrowdAgent* a = crowd_->agent(index);
        const bool was = crowd_->far(index);
        const Vec3 v = Vec3(a->npos[0], a->npos[1], a->npos[2]) - eye;
        // The limit depends on the current state: at 28 m an agent at full detail stays there
        // (limit 30), and a far one stays far (limit 26).
        const float d2 = glm::dot(v, v), reach = was ? kNearDistance : kFarDistance;
        bool far = d2 > reach * reach;
        const float flat = std::sqrt(v.x * v.x + v.z * v.z);
        // Compares cosines instead of angles: a dot product below flat times the cosine means a
        // wider angle than the limit. At 75 degrees either state is kept, between 70 and 80.
        if (!far && !vertical && flat > kAroundDistance)
            far = glm::dot(Vec2(v.x, v.z), Vec2(look.x, look.z)) < flat * (was ? in_cos : out_cos);
        crowd_->set_far(index, far);
    }
}

void NavigationSystem::update(World& world) {
    if (!crowd_) return;
    const float dt = world.time().delta();
    // Removes the empty places, so the loops below can use each pointer unchecked. They walk a
    // copy, which agents joining or leaving meanwhile do not disturb.
    agents_.compact();
    frame_agents_ = agents_.items();
    const std::vector<NavAgent*>& agents = frame_agents_;
    cache_valid_ = false;
    // Taken over before steering, so a slot freed during the loop counts for the next frame.
    retry_placement_ = slot_freed_;
    slot_freed_ = false;
    for (NavAgent* a : agents) steer(*a, dt);
    retry_placement_ = false;
    if (replan_all_) {
        // A gate opened or closed: every path is searched again (the searches spread
        // over the next frames in DetourCrowd's queue).
        replan_all_ = false;
        for (NavAgent* a : agents) {
            auto& n = a->nav();
            // Stopped and holding agents are skipped: they have no path to renew, and steer marks
            // their destination dirty when they walk again.
            if (n.index < 0 || !n.has_destination || n.stopped || n.holding) continue;
            if (const auto target = mesh_->nearest(n.requested))
                crowd_->request_target(n.index, *target, true);
            n.since_request = 0;
            n.slid = false;
        }
    }
    // One refresh a frame: the oldest slid path gets a new search.
    NavAgent* oldest = nullptr;
    // Of agents slid and last searched 2.5 s and 4 s ago, the second is chosen; one at 1.5 s is
    // still under kRefreshInterval.
    for (NavAgent* a : agents) {
        const auto& n = a->nav();
        if (n.index >= 0 && n.slid && !n.destination_dirty && !n.stopped && !n.holding &&
            n.since_request > kRefreshInterval && (!oldest || n.since_request > oldest->nav().since_request))
            oldest = a;
    }
    if (oldest && crowd_->has_path(oldest->nav().index)) {
        auto& n = oldest->nav();
        if (const auto target = mesh_->nearest(n.requested)) crowd_->request_target(n.index, *target, true);
        n.since_request = 0;
        n.slid = false;
    }
    // With no time passing the crowd stands still, but steering and following still run, so an
    // agent moved by code is placed even then.
    if (dt > 0) {
        choose_detail(agents);
        crowd_->update(dt);
    }
    for (NavAgent* a : agents) follow(*a, dt);
}

}  // namespace horda
