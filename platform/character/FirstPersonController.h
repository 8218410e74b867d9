#pragma once
// The first-person character controller: a capsule that walks on the level's colliders
// and a head that looks around.
//
// Walking: "Horizontal" (strafe) and "Vertical" (forward) give the wished direction in
// the body's yaw frame; the velocity follows it at `acceleration`, gravity pulls down
// while not grounded. The capsule moves by sweep tests against the physics world, so
// it never passes through a collider however fast it goes: it slides along walls,
// climbs steps up to `stepHeight` and slopes up to `slopeLimit` degrees, slides down
// steeper ones, and follows the ground down steps while walking.
// Looking: "Mouse X" turns the body (yaw), "Mouse Y" pitches the camera child, clamped;
// not while the time scale is 0. A turn given to the body or the camera by something
// else is kept and looking goes on from it.
//
// Axes: each of the four is read from the virtual axes (set by the touch controls) and
// from the input manager (keys, mouse, gamepad); the one pushed further wins, so a scene
// with touch controls still plays with keyboard and mouse. Virtual look axes carry
// pixels of finger travel, ten times the input manager's units: they are scaled by
// `virtualLookScale` (0.1) so that a finger and the mouse turn alike.
//
// The capsule is the controller's own: triggers and the colliders of this object and
// its children are not obstacles. Give the object a collider too if others must see it.
//
// Level data (defaults):
//   "camera": "FirstPersonCharacter"  name (or relative path) of the child that pitches
//   "walkSpeed": 5          units per second at full deflection
//   "acceleration": 30      units per second², towards the wished velocity
//   "gravity": 20           units per second², downwards
//   "radius": 0.5, "height": 1.8 (both above 0), "center": [0,0,0]   capsule, object-local centre
//   "stepHeight": 0.3       highest step walked onto
//   "slopeLimit": 45        steepest walkable slope, degrees
//   "lookSensitivity": 2    degrees per unit of "Mouse X" / "Mouse Y"
//   "virtualLookScale": 0.1
//   "minPitch": -89, "maxPitch": 89   degrees (negative looks up)
//   "lookEnabled": true, "moveEnabled": true
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

class btCapsuleShape;
class btCollisionObject;

namespace horda {

class Registry;
class PhysicsWorld;

class FirstPersonController : public Component {
public:
    FirstPersonController();
    ~FirstPersonController() override;

    std::string camera = "FirstPersonCharacter";
    float walk_speed = 5;
    float acceleration = 30;
    float gravity = 20;
    float radius = 0.5f;
    float height = 1.8f;
    Vec3 center{0};
    float step_height = 0.3f;
    float slope_limit = 45;
    float look_sensitivity = 2;
    float virtual_look_scale = 0.1f;
    // Not level data: the game's multiplier of every look (e.g. the player's speed while aiming).
    float look_scale = 1;
    float min_pitch = -89;
    float max_pitch = 89;
    bool look_enabled = true;
    bool move_enabled = true;

    void on_create() override;
    void on_start() override;
    void on_enable() override;  // starts at rest
    void on_update() override;

    bool grounded() const { return grounded_; }
    Vec3 velocity() const { return velocity_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    SceneObject* camera_object() const { return camera_.get(); }
    // The axis as the controller reads it this frame: the virtual axis (look axes scaled
    // by virtualLookScale) or the input manager's, whichever is pushed further. The weapon's
    // bob and sway read the player's movement and look through this.
    float input_axis(const std::string& name) const;
    // Moves the capsule by `motion` now, with collisions (no gravity, no input).
    void move(const Vec3& motion);

    static void register_type(Registry& r);

private:
    struct Hit {
        float fraction = 1;
        Vec3 normal{0};
    };
    void look(float mouse_x, float mouse_y);
    void walk(float h, float v, float dt);
    void build_shape();
    // Closest obstacle along the capsule's path from `from` to `to` (centres).
    std::optional<Hit> sweep(const Vec3& from, const Vec3& to) const;
    // Moves from `pos` by `motion`, sliding along what it hits. `walls_upright` makes
    // steep surfaces act as vertical walls (horizontal moves never climb them).
    // Returns the normal of the first surface hit, if any.
    std::optional<Vec3> slide(Vec3& pos, Vec3 motion, bool walls_upright, int max_hits = 4) const;
    void recover_from_penetration(Vec3& pos) const;
    bool is_own(const btCollisionObject* o) const;
    bool walkable(const Vec3& normal) const;
    Vec3 capsule_centre() const;
    void place_capsule(const Vec3& centre);

    PhysicsWorld* physics_ = nullptr;
    Ref<SceneObject> camera_;
    std::unique_ptr<btCapsuleShape> shape_;
    std::unique_ptr<btCollisionObject> probe_;  // the capsule for contact tests, never in the world
    float shape_radius_ = 0, shape_height_ = 0;
    Vec3 velocity_{0};
    float yaw_ = 0, pitch_ = 0;
    // The rotations look() last set, to notice when something else turned them.
    Quat applied_body_rotation_{1, 0, 0, 0};
    Quat applied_camera_rotation_{1, 0, 0, 0};
    bool grounded_ = false;
};

}  // namespace horda
