/*
 * Moves a capsule through the Bullet world by sweep tests and turns the body and its camera child
 * from input axes. Each update looks first and walks second, so the walk uses the yaw just set. A
 * walk works on a local copy of the capsule's centre, which is pushed out of overlaps, raised,
 * slid along walls and lowered again; the object itself is placed once, at the end. Sweeps and
 * contact tests share one capsule shape, which build_shape() must have made before either runs.
 * Velocity and the grounded flag carry over from one walk to the next.
 */
#include "platform/character/FirstPersonController.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace horda {

namespace {

// Gap kept between the capsule and what it touches, so the next sweep does not
// start inside a surface.
constexpr float kSkin = 0.01f;

// The root counts as below itself, and a null `o` gives false.
bool is_below(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// Depth first: a child's whole subtree is searched before its next sibling, and the root's own
// name is not tested.
SceneObject* find_by_name(SceneObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (SceneObject* found = find_by_name(*child, name)) return found;
    }
    return nullptr;
}

// Triggers carry the no-contact-response flag, so the capsule passes through them.
bool blocks(const btCollisionObject* o) {
    return o && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

// Keeps the closest hit that opposes the motion. `from` and `to` must differ, because the
// direction is normalized from their difference; sweep() returns early for tiny motions.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to,
                  std::function<bool(const btCollisionObject*)> own)
        : ClosestConvexResultCallback(from, to), direction_((to - from).normalized()), own_(std::move(own)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return blocks(o) && !own_(o);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        // The normal can arrive in the hit object's own space; it has to be in world space before
        // it is compared with the sweep direction.
        const btVector3 n = normal_in_world
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface the capsule moves along or away from is no obstacle (touching contacts).
        if (n.dot(direction_) > -1e-4f) return m_closestHitFraction;
        // Returning the old fraction above leaves the search open for a real obstacle farther on.
        // Walking along a floor gives (0,1,0) · (1,0,0) = 0 and is skipped; falling onto it gives
        // -1 and is recorded here.
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }

private:
    btVector3 direction_;
    std::function<bool(const btCollisionObject*)> own_;
};

// Keeps only the deepest overlap, as the vector that moves the capsule out of it; shallower
// contacts are left to the next round of recover_from_penetration().
class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject* me, std::function<bool(const btCollisionObject*)> own)
        : me_(me), own_(std::move(own)) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return blocks(o) && !own_(o);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet reports overlap as a negative distance: -0.05 is a depth of 0.05. Contacts that
        // merely touch are skipped.
        const float depth = -cp.getDistance();
        if (depth <= 1e-4f) return 0;
        btVector3 n = cp.m_normalWorldOnB;  // from B towards A
        // The capsule may be either side of the pair; the normal is turned so that the push moves
        // the capsule and not away into the other object.
        if (a->getCollisionObject() != me_) n = -n;
        (void)b;
        if (depth > deepest) {
            deepest = depth;
            push = from_bt(n) * depth;
        }
        return 0;
    }

    float deepest = 0;
    Vec3 push{0};

private:
    const btCollisionObject* me_;
    std::function<bool(const btCollisionObject*)> own_;
};

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the Bullet
// classes held by unique_ptr, and deleting them needs the full types.
FirstPersonController::FirstPersonController() = default;
FirstPersonController::~FirstPersonController() = default;

void FirstPersonController::register_type(Registry& r) {
    r.component<FirstPersonController>("FirstPersonController")
        .field("camera", &FirstPersonController::camera)
        .field("walkSpeed", &FirstPersonController::walk_speed)
        .field("acceleration", &FirstPersonController::acceleration)
        .field("gravity", &FirstPersonController::gravity)
        .field("radius", &FirstPersonController::radius)
        .above(0)
        .field("height", &FirstPersonController::height)
        .above(0)
        .field("center", &FirstPersonController::center)
        .field("stepHeight", &FirstPersonController::step_height)
        .field("slopeLimit", &FirstPersonController::slope_limit)
        .field("lookSensitivity", &FirstPersonController::look_sensitivity)
        .field("virtualLookScale", &FirstPersonController::virtual_look_scale)
        .field("minPitch", &FirstPersonController::min_pitch)
        .field("maxPitch", &FirstPersonController::max_pitch)
        .field("lookEnabled", &FirstPersonController::look_enabled)
        .field("moveEnabled", &FirstPersonController::move_enabled);
}

void FirstPersonController::on_create() {
    physics_ = world().system<PhysicsWorld>();
    if (!physics_) throw ComponentError("FirstPersonController needs the physics system");
    // std::clamp is undefined when the lower bound exceeds the upper. The negated test also
    // rejects NaN.
    if (!(min_pitch <= max_pitch))
        throw ComponentError("FirstPersonController: minPitch must not exceed maxPitch");
}

void FirstPersonController::on_start() {
    // The value is tried as a path first, then as a name at any depth. An empty value means no
    // camera and logs nothing.
    SceneObject* cam = camera.empty() ? nullptr : object().find_descendant_path(camera);
    if (!cam && !camera.empty()) cam = find_by_name(object(), camera);
    if (!cam && !camera.empty())
        log("FirstPersonController: no child camera '" + camera + "'; pitch is not applied");
    camera_ = cam;
    yaw_ = object().euler_angles().y;
    // The pitch is read as a signed angle from 0, so that 350 counts as -10 and suits limits such
    // as -89 to 89.
    pitch_ = cam ? delta_angle(0, cam->local_euler_angles().x) : 0;
    pitch_ = std::clamp(pitch_, min_pitch, max_pitch);
}

// With grounded_ cleared, the first walk has no step up and no snap; it has to find the ground by
// falling.
void FirstPersonController::on_enable() {
    velocity_ = Vec3(0);
    grounded_ = false;
}

void FirstPersonController::on_update() {
    // While game time stands still (pause menu, result panel) the view stays put too.
    if (look_enabled && time().scale() > 0) look(input_axis("Mouse X"), input_axis("Mouse Y"));
    if (move_enabled) walk(input_axis("Horizontal"), input_axis("Vertical"), time().delta());
}

float FirstPersonController::input_axis(const std::string& name) const {
    const bool look_axis = name == "Mouse X" || name == "Mouse Y";
    const InputSystem* input = world().system<InputSystem>();
    if (!input) return 0;
    const float manager = input->input().axis(name);
    // An axis that no touch control has set falls back to the input manager alone.
    const auto v = input->virtual_axes().value_if_set(name);
    if (!v) return manager;
    // The touch controls set their axes every frame, also to 0: keys, mouse and gamepad
    // still count, and the one pushed further wins.
    const float virtual_value = look_axis ? *v * virtual_look_scale : *v;
    // Magnitudes are compared but the signed value is returned, and a tie goes to the virtual
    // axis. A finger travel of 30 scaled by 0.1 gives 3 and beats a mouse value of -2.
    return std::fabs(manager) > std::fabs(virtual_value) ? manager : virtual_value;
}

void FirstPersonController::look(float mouse_x, float mouse_y) {
    SceneObject* cam = camera_.get();
    // Someone else turned the body or the camera (a spawn point, a cut): go on from there.
    if (object().rotation() != applied_body_rotation_) yaw_ = object().euler_angles().y;
    if (cam && cam->local_rotation() != applied_camera_rotation_)
        pitch_ = delta_angle(0, cam->local_euler_angles().x);
    // With a sensitivity of 2 and a scale of 1, 1.5 units turn the body by 3 degrees; a yaw of 359
    // then wraps to 2.
    const float degrees_per_unit = look_sensitivity * look_scale;
    yaw_ = wrap_angle_360(yaw_ + mouse_x * degrees_per_unit);
    // Pointer up looks up: a positive pitch tilts the view down.
    pitch_ = std::clamp(pitch_ - mouse_y * degrees_per_unit, min_pitch, max_pitch);
    object().set_rotation(quat_from_euler(Vec3(0, yaw_, 0)));
    // Read back after setting, because the next look() compares exactly: a value changed by
    // rounding in the setter would pass for a turn made by something else.
    applied_body_rotation_ = object().rotation();
    if (cam) {
        cam->set_local_euler_angles(Vec3(pitch_, 0, 0));
        applied_camera_rotation_ = cam->local_rotation();
    }
}

// ---------------------------------------------------------------- movement

void FirstPersonController::build_shape() {
    // Called before every move, so a radius or height changed at run time takes effect on the next
    // one.
    if (shape_ && shape_radius_ == radius && shape_height_ == height) return;
    // The defaults give a cylinder of 1.8 - 2 * 0.5 = 0.8. A height below twice the radius gives
    // 0, which is a sphere of that radius.
    shape_radius_ = radius;
    shape_height_ = height;
    // Bullet's height is the cylinder between the caps.
    shape_ = std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2 * radius));
    // The probe holds a bare pointer to the shape, so it must be replaced together with it.
    probe_ = std::make_unique<btCollisionObject>();
    probe_->setCollisionShape(shape_.get());
}

Vec3 FirstPersonController::capsule_centre() const { return object().transform_point(center); }

// The offset from the object's origin to the capsule's centre does not change with position, so
// subtracting it puts the centre exactly where asked.
void FirstPersonController::place_capsule(const Vec3& centre) {
    const Vec3 offset = capsule_centre() - object().position();
    object().set_position(centre - offset);
}

// At a limit of 45 the normal's y must reach about 0.707: a 30 degree slope has 0.866 and passes,
// a 60 degree one has 0.5 and fails. The small tolerance admits slopes exactly at the limit.
bool FirstPersonController::walkable(const Vec3& normal) const {
    return normal.y >= std::cos(glm::radians(std::clamp(slope_limit, 0.0f, 90.0f))) - 1e-4f;
}

// Either the linked collider or the linked owner being at or below this object is enough. An
// object without a link counts as foreign, and so as an obstacle.
bool FirstPersonController::is_own(const btCollisionObject* o) const {
    const BulletLink* link = BulletWorld::link_of(o);
    if (!link) return false;
    if (link->collider && is_below(&link->collider->object(), object())) return true;
    if (link->owner && is_below(&link->owner->object(), object())) return true;
    return false;
}

std::optional<FirstPersonController::Hit> FirstPersonController::sweep(const Vec3& from,
                                                                       const Vec3& to) const {
    if (glm::length(to - from) < 1e-7f) return std::nullopt;
    // Both ends use the identity rotation: the capsule stays upright however the object is turned.
    const btTransform a(btQuaternion::getIdentity(), to_bt(from));
    const btTransform b(btQuaternion::getIdentity(), to_bt(to));
    SweepCallback cb(a.getOrigin(), b.getOrigin(), [this](const btCollisionObject* o) { return is_own(o); });
    physics_->bullet().dynamics().convexSweepTest(shape_.get(), a, b, cb);
    if (!cb.hasHit()) return std::nullopt;
    // A degenerate contact can come without a normal: treat it as facing the sweep.
    const Vec3 n = from_bt(cb.m_hitNormalWorld);
    const float len = glm::length(n);
    return Hit{static_cast<float>(cb.m_closestHitFraction),
               len > 1e-6f ? n / len : glm::normalize(from - to)};
}

std::optional<Vec3> FirstPersonController::slide(Vec3& pos, Vec3 motion, bool walls_upright,
                                                 int max_hits) const {
    std::optional<Vec3> first;
    std::optional<Vec3> previous;
    // The last pass only moves and does not deflect: with 4 hits allowed there are at most five
    // sweeps, and motion left after the fifth is dropped.
    for (int i = 0; i <= max_hits; ++i) {
        const float dist = glm::length(motion);
        if (dist < 1e-6f) break;
        const Vec3 dir = motion / dist;
        const auto hit = sweep(pos, pos + motion);
        if (!hit) {
            pos += motion;
            break;
        }
        // For a motion of 0.5 hit at fraction 0.4 this is 0.2 - 0.01 = 0.19, leaving 0.31 to
        // slide. Closer than the skin, it is 0 and never a step back.
        const float moved = std::max(0.0f, hit->fraction * dist - kSkin);
        pos += dir * moved;
        if (i == max_hits) break;
        Vec3 n = hit->normal;
        if (!first) first = n;
        if (walls_upright && !walkable(n)) {
            // A steep surface is a wall for a walk: never climb it by sliding.
            n.y = 0;
            // A surface facing almost straight up or down has no horizontal direction to slide
            // along, so the move ends here.
            if (glm::length(n) < 1e-4f) break;
            n = glm::normalize(n);
        }
        Vec3 rest = dir * (dist - moved);
        // Removes the part of the motion that goes into the surface: (0.3, 0, 0.1) against the
        // normal (-1, 0, 0) leaves (0, 0, 0.1).
        rest -= n * glm::dot(rest, n);
        // In a corner: keep to the crease so the slide does not go back into the first wall.
        if (previous && glm::dot(rest, *previous) < 0) {
            // The cross product of the two normals runs along both surfaces. Between two upright
            // walls it is vertical, so a horizontal motion has nothing left and stops in the
            // corner. Parallel normals give no crease, and the motion ends too.
            const Vec3 crease = glm::cross(*previous, n);
            const float len = glm::length(crease);
            rest = len < 1e-4f ? Vec3(0) : crease / len * glm::dot(rest, crease / len);
        }
        previous = n;
        motion = rest;
    }
    return first;
}

void FirstPersonController::recover_from_penetration(Vec3& pos) const {
    // Each round resolves one overlap and can create another, so it repeats; after four rounds the
    // last position is kept even if some overlap remains.
    for (int i = 0; i < 4; ++i) {
        probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(pos)));
        PenetrationCallback cb(probe_.get(), [this](const btCollisionObject* o) { return is_own(o); });
        physics_->bullet().dynamics().contactTest(probe_.get(), cb);
        if (cb.deepest <= 0) return;
        const float len = glm::length(cb.push);
        if (len < 1e-7f) return;  // pushes that cancel out: nowhere better to go
        // The extra skin leaves a gap: a depth of 0.05 moves the capsule by 0.06.
        pos += cb.push + cb.push / len * kSkin;
    }
}

void FirstPersonController::move(const Vec3& motion) {
    if (!physics_) return;
    build_shape();
    physics_->sync_structure();
    Vec3 pos = capsule_centre();
    // Steep surfaces are not made upright here, so the motion may slide up them. Velocity and the
    // grounded flag stay as they were.
    slide(pos, motion, false);
    place_capsule(pos);
}

void FirstPersonController::walk(float h, float v, float dt) {
    // The velocity is divided by dt at the end, so zero must not get past this; NaN is turned away
    // too.
    if (!(dt > 0)) return;
    build_shape();
    physics_->sync_structure();

    // Wished velocity in the body's yaw frame; diagonals are no faster.
    Vec2 in(h, v);
    // (1, 1) becomes about (0.71, 0.71), while shorter input is kept: a half-pushed stick walks at
    // half speed.
    if (glm::length(in) > 1) in = glm::normalize(in);
    const Quat yaw = quat_from_euler(Vec3(0, yaw_, 0));
    const Vec3 wish = (yaw * kRight * in.x + yaw * kForward * in.y) * walk_speed;
    // Only the horizontal part follows the wish, so the fall speed is untouched. At 30 units per
    // second² and a dt of 0.02 it changes by at most 0.6 per frame.
    const Vec3 horizontal = move_towards(Vec3(velocity_.x, 0, velocity_.z), wish, acceleration * dt);
    velocity_.x = horizontal.x;
    velocity_.z = horizontal.z;
    if (!grounded_) velocity_.y -= gravity * dt;

    Vec3 pos = capsule_centre();
    recover_from_penetration(pos);
    // Taken after the recovery, so that being pushed out of a collider does not count as distance
    // walked.
    const Vec3 start = pos;

    // 1. Step up (only from the ground), so the walk can pass over a low step.
    const Vec3 walk_motion = horizontal * dt;
    const bool walking = glm::length(walk_motion) > 1e-6f;
    float up = 0;
    if (grounded_ && walking && step_height > 0) {
        const Vec3 top = pos + Vec3(0, step_height, 0);
        const auto hit = sweep(pos, top);
        // A low ceiling shortens the step: a hit halfway up 0.3 raises the capsule by 0.15 - 0.01
        // = 0.14. The amount is kept in `up` because the way down has to undo it.
        up = hit ? std::max(0.0f, hit->fraction * step_height - kSkin) : step_height;
        pos.y += up;
    }

    // 2. The walk itself, sliding along walls.
    if (walking) slide(pos, walk_motion, true);

    // 3. Down: undo the step up, fall, and follow the ground down steps and slopes.
    const float fall = velocity_.y < 0 ? -velocity_.y * dt : 0;
    // Snapping needs ground under the capsule in the previous walk; otherwise a falling capsule
    // would be pulled down early onto ground within step height.
    const float snap = grounded_ ? step_height : 0;
    const float down = up + fall + snap;
    bool on_ground = false;
    if (down > 0) {
        const auto hit = sweep(pos, pos - Vec3(0, down, 0));
        if (!hit) {
            pos.y -= up + fall;  // nothing below within reach: fall freely (no snap)
        } else {
            const float moved = std::max(0.0f, hit->fraction * down - kSkin);
            pos.y -= moved;
            if (walkable(hit->normal)) {
                on_ground = true;
            } else {
                // Too steep to stand on: slide down along it.
                const float rest = std::max(0.0f, up + fall - moved);
                // The snap distance is left out, so slipping covers only the real fall. With a
                // rest of 0.1 and the normal (0.866, 0.5, 0) the slip becomes about (0.043,
                // -0.075, 0).
                Vec3 slip(0, -rest, 0);
                slip -= hit->normal * glm::dot(slip, hit->normal);
                slide(pos, slip, false);
            }
        }
    }
    // On a slope too steep to stand on this stays false, so gravity goes on building up speed in
    // the next walk.
    grounded_ = on_ground;
    if (grounded_) velocity_.y = 0;

    // A wall took part of the walk: the velocity is what was really done.
    const Vec3 done = pos - start;
    const Vec3 done_horizontal(done.x, 0, done.z);
    // This only lowers the speed: 0.04 done of 0.1 wished in 0.02 s leaves 2 instead of 5. Extra
    // distance from slipping down a slope is not turned into velocity.
    if (glm::length(done_horizontal) < glm::length(walk_motion)) {
        velocity_.x = done_horizontal.x / dt;
        velocity_.z = done_horizontal.z / dt;
    }
    place_capsule(pos);
}

}  // namespace horda
