#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/BulletLink.h"

class btCollisionShape;
class btCollisionObject;

namespace horda {

class Registry;
class RigidBody;
class PhysicsWorld;

// What the other side of a contact was, given to Component::on_collision_enter.
struct Collision {
    Collider* collider = nullptr;   // the other collider
    SceneObject* object = nullptr;  // the object owning its rigid body (or its own object)
    Vec3 point{0};                  // contact point on this side's surface
    Vec3 normal{0};                 // pointing from the other collider towards this one
    Vec3 relative_velocity{0};      // other body's velocity minus this body's, before the step
};

// Base of every collider shape. A collider on an object with a RigidBody, or below
// one in the hierarchy, belongs to the nearest such body; otherwise it is static
// (moving its object by code moves it). Enabling and disabling works at run time;
// disabling or destroying a collider ends its trigger contacts at once.
//
// Level-data keys (every collider):
//   "isTrigger": false  -- overlaps are reported, nothing bounces off it
//   "center": [0,0,0]   -- shape centre in the object's local space
class Collider : public Component {
public:
    Collider();  // out of line: the Bullet members are complete only in the .cpp
    ~Collider() override;

    bool is_trigger = false;
    Vec3 center{0};

    // The object owning the rigid body this collider belongs to, or its own object.
    SceneObject* body_object() const;
    // The nearest active and enabled RigidBody on the object or above it, or null.
    RigidBody* find_body() const;

    // Collisions between this collider and `other` are ignored (both ways).
    void set_ignore(Collider& other, bool ignore);
    bool ignores(const Collider& other) const;

    void on_enable() override;
    void on_disable() override;

    static void register_type(Registry& r);

    // ---- Physics side ----
    // A new Bullet shape for the object's current world scale, centre not applied.
    virtual std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const = 0;
    // Meshes cannot join a compound body; they keep their own object.
    virtual bool needs_own_object() const { return is_trigger; }

    struct Physics {
        PhysicsWorld* world = nullptr;  // registered with, or null
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;  // own collision object, or null when in a body
        RigidBody* body = nullptr;                  // body it is attached to (compound child or follower)
        BulletLink link;
        Vec3 scale{1};  // scale the shape was built for
        Vec3 synced_position{0};
        Quat synced_rotation{1, 0, 0, 0};
        bool built = false;
    };
    Physics& physics() { return physics_; }
    const Physics& physics() const { return physics_; }

private:
    Physics physics_;
    std::vector<Collider*> ignored_;
};

}  // namespace horda
