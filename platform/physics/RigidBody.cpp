/*
 * Holds what game code asks of a body until the next physics step. Velocities, forces and torques
 * land in physics_, the state shared with PhysicsWorld, and wait there; set_kinematic instead has
 * the world apply the settings at once. Enabling registers the body with the world, and disabling
 * or destruction removes it.
 */
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace horda {

RigidBody::~RigidBody() {
    if (physics_.world) physics_.world->remove_body(*this);
}

Vec3 RigidBody::velocity() const {
    // A velocity still waiting for the step wins over Bullet's, so a read straight after
    // set_velocity returns the new value. Forces still waiting are not counted in.
    if (physics_.has_velocity) return physics_.velocity;
    if (physics_.body && physics_.in_world) return from_bt(physics_.body->getLinearVelocity());
    return initial_velocity;
}

void RigidBody::set_velocity(const Vec3& v) {
    physics_.velocity = v;
    physics_.has_velocity = true;
}

Vec3 RigidBody::angular_velocity() const {
    if (physics_.has_angular_velocity) return physics_.angular_velocity;
    if (physics_.body && physics_.in_world) return from_bt(physics_.body->getAngularVelocity());
    return Vec3(0);
}

void RigidBody::set_angular_velocity(const Vec3& w) {
    physics_.angular_velocity = w;
    physics_.has_angular_velocity = true;
}

void RigidBody::set_kinematic(bool kinematic) {
    is_kinematic = kinematic;
    if (physics_.world) physics_.world->apply_body_settings(*this);
}

void RigidBody::add_force(const Vec3& force, ForceMode mode, Space space) {
    // Turned to world axes now, so turning the object before the step does not redirect it.
    const Vec3 f = space == Space::Self ? object().rotation() * force : force;
    (mode == ForceMode::Force ? physics_.force : physics_.impulse) += f;
}

void RigidBody::add_torque(const Vec3& torque, ForceMode mode, Space space) {
    const Vec3 t = space == Space::Self ? object().rotation() * torque : torque;
    (mode == ForceMode::Force ? physics_.torque : physics_.angular_impulse) += t;
}

void RigidBody::add_explosion_force(float strength, const Vec3& centre, float radius, float upward_modifier,
                                    ForceMode mode) {
    if (radius <= 0) return;
    const Vec3 position = object().position();
    const float distance = glm::length(position - centre);
    if (distance >= radius) return;
    Vec3 direction = position - (centre - kUp * upward_modifier);
    const float len = glm::length(direction);
    // A body right at the shifted centre has no direction to normalise, so it goes straight up
    // instead of dividing by zero.
    direction = len > 1e-5f ? direction / len : kUp;
    // With strength 100 and radius 4, a body 1 away gets 100 * (1 - 0.25) = 75.
    add_force(direction * (strength * (1.0f - distance / radius)), mode, Space::World);
}

void RigidBody::on_enable() {
    if (auto* physics = world().system<PhysicsWorld>()) physics->add_body(*this);
}

void RigidBody::on_disable() {
    if (physics_.world) physics_.world->remove_body(*this);
}

void RigidBody::register_type(Registry& r) {
    r.component<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("useGravity", &RigidBody::use_gravity)
        .field("isKinematic", &RigidBody::is_kinematic)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angular_drag)
        .field("freezeRotation", &RigidBody::freeze_rotation)
        .field("velocity", &RigidBody::initial_velocity);
}

}  // namespace horda
