#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SlotList.h"
#include "platform/core/System.h"
#include "platform/physics/ContactTracker.h"

namespace horda {

class BulletWorld;
class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  // the object owning the collider's rigid body, or its own object
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

// The physics of the running world, on Bullet. Each fixed step: colliders and bodies
// enabled or changed since the last step join the simulation, objects moved by code
// move their static and kinematic bodies (and teleport dynamic ones), pending forces
// apply, Bullet steps once, dynamic bodies write their transforms back to their
// objects, and the contact hooks run.
//
// Queries see the world as of the last step (plus colliders enabled or disabled
// since). Ray casts skip objects on the layer "IgnoreRaycast", and a collider the ray
// starts inside; they are exact for boxes, spheres and capsules (ExactRay.h), where
// Bullet's own ray test is not. Whether ray casts and overlaps see triggers is
// `queries_hit_triggers` (default true).
//
// Scene settings, "settings": {"physics": {...}} (PhysicsSettings):
//   "gravity": [0,-9.81,0], "queriesHitTriggers": true
// Each scene starts from these defaults; the scene loader refuses a file with a bad
// value or an unknown key there (SceneSettings).
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void fixed_step(World& world, float dt) override;
    void scene_loaded(World& world, Scene& scene, const Json& settings) override;
    void scene_unloading(World& world, Scene& scene) override;

    // Closest hit along `direction` (need not be normalised) within `max_distance`.
    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                      float max_distance = std::numeric_limits<float>::infinity());
    // Every collider touching the sphere, once each, in no particular order.
    std::vector<Collider*> overlap_sphere(const Vec3& centre, float radius);
    void ignore_collision(Collider& a, Collider& b, bool ignore = true);

    bool queries_hit_triggers = true;
    void set_gravity(const Vec3& g);
    Vec3 gravity() const;

    BulletWorld& bullet() { return *bullet_; }

    // ---- Used by the components ----
    void add_collider(Collider& c);
    void remove_collider(Collider& c);
    void add_body(RigidBody& b);
    void remove_body(RigidBody& b);
    // Kinematic flag, mass, gravity and damping as set on the component.
    void apply_body_settings(RigidBody& b);
    // Brings colliders and bodies enabled since the last step into the world.
    void sync_structure();

private:
    void build_collider(Collider& c);
    void unbuild_collider(Collider& c);
    void rebuild_body(RigidBody& b);
    // The body `b` rides on (see RigidBody), or null.
    RigidBody* carrier_for(RigidBody& b) const;
    void set_carrier(RigidBody& b, RigidBody* carrier);
    void remove_from_bullet(RigidBody& b);
    void add_to_bullet(RigidBody& b);
    void mark_colliders_below(SceneObject& obj);
    void sync_transforms();
    void sync_children(RigidBody& b);
    void apply_pending(RigidBody& b);
    void write_back();
    bool query_accepts(const Collider& c) const;

    std::unique_ptr<BulletWorld> bullet_;  // Bullet stays out of this header
    ContactTracker contacts_;
    // Leaving a list costs the same however many there are (holes closed at each step).
    SlotList<Collider> colliders_;    // registered
    SlotList<Collider> own_objects_;  // built with their own collision object
    SlotList<RigidBody> bodies_;
    SlotList<Collider> dirty_colliders_;
    SlotList<RigidBody> dirty_bodies_;
    bool stepping_ = false;
};

}  // namespace horda
