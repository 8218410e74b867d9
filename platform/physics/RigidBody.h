#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletLink.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace horda {

class Registry;
class Collider;
class PhysicsWorld;

// How add_force and add_torque act: Force is a continuous force over the next
// physics step (newtons; Δv = F / m × step); Impulse changes the velocity at once
// at the next step (Δv = J / m).
enum class ForceMode { Force, Impulse };

// A simulated body. Its colliders are those on its object and on child objects
// without a body of their own (triggers and meshes follow it without adding mass).
// A kinematic body below a kinematic body (a zombie's head zone) rides on it: Bullet
// sees one object, whose compound holds the colliders of both, while hits and contact
// hooks still name the rider's object.
// A dynamic body moves its object after every physics step; moving the object by
// code teleports the body. A kinematic body follows its object and pushes dynamic
// bodies but is not moved by physics. Fields may be changed at any time; changes
// take effect at the next physics step (set_kinematic at once).
//
// Level-data keys:
//   "mass": 1, "useGravity": true, "isKinematic": false,
//   "drag": 0, "angularDrag": 0.05  -- velocity damping per second (0..1)
//   "freezeRotation": false         -- physics never turns the body
//   "velocity": [0,0,0]             -- initial velocity
class RigidBody : public Component {
public:
    ~RigidBody() override;

    float mass = 1.0f;
    bool use_gravity = true;
    bool is_kinematic = false;
    float drag = 0.0f;
    float angular_drag = 0.05f;
    bool freeze_rotation = false;
    Vec3 initial_velocity{0};

    Vec3 velocity() const;
    void set_velocity(const Vec3& v);
    Vec3 angular_velocity() const;  // radians per second, world axes
    void set_angular_velocity(const Vec3& w);
    void set_kinematic(bool kinematic);

    // Space::Self: `force` is in the object's own axes.
    void add_force(const Vec3& force, ForceMode mode = ForceMode::Force, Space space = Space::World);
    void add_torque(const Vec3& torque, ForceMode mode = ForceMode::Force, Space space = Space::World);
    // Pushes away from `centre` with `strength` falling off linearly to 0 at `radius`
    // (measured to the body's position); nothing at or beyond the radius. A positive
    // `upward_modifier` moves the centre down by that much for the direction only,
    // which lifts the body.
    void add_explosion_force(float strength, const Vec3& centre, float radius, float upward_modifier = 0,
                             ForceMode mode = ForceMode::Force);

    void on_enable() override;
    void on_disable() override;

    static void register_type(Registry& r);

    // ---- Physics side ----
    struct Physics {
        PhysicsWorld* world = nullptr;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btCollisionShape> placeholder;  // when no solid collider is attached
        std::unique_ptr<btRigidBody> body;
        std::vector<Collider*> children;  // solid colliders in the compound
        // Riding: the body whose compound holds this body's colliders (no Bullet body of
        // its own then). Carrying: the bodies riding on this one, and every collider of
        // the compound in order (own children, then the riders').
        RigidBody* carrier = nullptr;
        std::vector<RigidBody*> riders;
        std::vector<Collider*> compound_children;
        // Per compound child: the local versions of the objects from its own up to this
        // body's (summed) and its centre when its place in the compound was last looked
        // at, and that place (relative to this body's object).
        struct ChildPlace {
            uint64_t versions = ~0ull;
            Vec3 center{0};
            Vec3 position{0};
            Quat rotation{1, 0, 0, 0};
        };
        std::vector<ChildPlace> child_places;
        BulletLink link;
        bool in_world = false;
        // The field values as last applied to Bullet.
        struct Settings {
            float mass = 0, drag = 0, angular_drag = 0;
            bool use_gravity = false, kinematic = false, freeze_rotation = false;
            bool operator==(const Settings&) const = default;
        } applied;
        Settings wanted(const RigidBody& b) const {
            return {b.mass, b.drag, b.angular_drag, b.use_gravity, b.is_kinematic, b.freeze_rotation};
        }
        // Transform last written to the object (dynamic) or to Bullet (kinematic).
        Vec3 written_position{0};
        Quat written_rotation{1, 0, 0, 0};
        Vec3 velocity_before_step{0};
        // Waiting for the next step.
        Vec3 force{0}, torque{0}, impulse{0}, angular_impulse{0};
        bool has_velocity = false, has_angular_velocity = false;
        Vec3 velocity{0}, angular_velocity{0};
    };
    Physics& physics() { return physics_; }
    const Physics& physics() const { return physics_; }

private:
    Physics physics_;
};

}  // namespace horda
