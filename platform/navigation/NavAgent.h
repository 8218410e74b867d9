#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/navigation/CrowdAgentParams.h"

namespace horda {

class Registry;
class NavigationSystem;

// An agent of the scene's crowd. Its position on the navmesh drives its object's
// position (on the level's real surface: Recast's mesh lies up to a cell height above
// it), and it turns its object toward its motion at `angular_speed`. It joins
// the mesh at the nearest polygon to its object (so copies made at spawn points snap
// onto the mesh); moving the object by code moves the agent there. A destination off
// the mesh is replaced by the nearest point on it, and an unreachable one by the
// nearest reachable point. Fields may change at any time and apply on the next frame.
//
// Level-data keys:
//   "speed": 3.5 (m/s), "angularSpeed": 120 (degrees/s), "acceleration": 8 (m/s²),
//   "stoppingDistance": 0 (m), "radius": 0.5, "height": 2, "isStopped": false
class NavAgent : public Component {
public:
    ~NavAgent() override;

    float speed = 3.5f;
    float angular_speed = 120.0f;
    float acceleration = 8.0f;
    float stopping_distance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool is_stopped = false;  // halts at once; the destination is kept for when it resumes

    void set_destination(const Vec3& destination);
    bool has_destination() const { return nav_.has_destination; }
    Vec3 destination() const { return nav_.destination; }
    // Places the agent at the nearest point on the mesh; false when there is none.
    bool warp(const Vec3& position);
    bool on_navmesh() const { return nav_.index >= 0; }
    Vec3 velocity() const;

    void on_enable() override;
    void on_disable() override;

    static void register_type(Registry& r);

    // Room in the scene's crowd for at least `count` agents (NavigationSystem::reserve_agents),
    // for game code that sees no navigation internals: a spawner asks for its whole horde.
    static void reserve_crowd(World& world, int count);

    // ---- Navigation side ----
    struct Nav {
        NavigationSystem* system = nullptr;
        int index = -1;  // in the crowd, or -1
        Vec3 destination{0};
        bool has_destination = false;
        bool destination_dirty = false;  // not yet requested from the crowd
        Vec3 requested{0};               // the point on the mesh last requested
        bool holding = false;            // within the stopping distance
        bool stopped = false;            // as applied
        CrowdAgentParams applied;
        Vec3 written_position{0};
        bool reported = false;    // "cannot place" logged once
        bool crowd_full = false;  // not placed because the crowd had no room
        float since_request = 0;  // game time since the last path search was asked for
        bool slid = false;        // the path end slid since that search
    };
    Nav& nav() { return nav_; }

private:
    Nav nav_;
};

}  // namespace horda
