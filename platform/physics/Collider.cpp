/*
 * Ties a collider to the physics world and to the rigid body above it. Enabling registers it with
 * the PhysicsWorld of its world; disabling or destroying it unregisters it through the stored
 * `physics_.world`. Ignored pairs are written into the lists of both colliders, so either side can
 * answer for the pair or take itself out.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace horda {

Collider::Collider() = default;

Collider::~Collider() {
    // The lists hold raw pointers, so a dying collider must leave its partners' lists or they
    // would keep a dangling entry.
    for (Collider* other : ignored_) std::erase(other->ignored_, this);
    if (physics_.world) physics_.world->remove_collider(*this);
}

RigidBody* Collider::find_body() const {
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* body = dynamic_cast<RigidBody*>(c.get());
            // A disabled or dying body is passed over and the search goes on upwards.
            if (body && !body->pending_destroy() && body->is_active_and_enabled()) return body;
        }
    }
    return nullptr;
}

SceneObject* Collider::body_object() const {
    // The body already attached wins over a new search.
    const RigidBody* body = physics_.body ? physics_.body : find_body();
    return body ? &body->object() : &object();
}

void Collider::set_ignore(Collider& other, bool ignore) {
    if (&other == this) return;
    const bool now = ignores(other);
    if (ignore && !now) {
        ignored_.push_back(&other);
        other.ignored_.push_back(this);
    } else if (!ignore && now) {
        std::erase(ignored_, &other);
        std::erase(other.ignored_, this);
    }
}

bool Collider::ignores(const Collider& other) const {
    return std::find(ignored_.begin(), ignored_.end(), &other) != ignored_.end();
}

void Collider::on_enable() {
    if (auto* physics = world().system<PhysicsWorld>()) physics->add_collider(*this);
}

void Collider::on_disable() {
    if (physics_.world) physics_.world->remove_collider(*this);
}

void Collider::register_type(Registry& r) {
    r.component<Collider>("Collider")
        .field("isTrigger", &Collider::is_trigger)
        .field("center", &Collider::center);
}

}  // namespace horda
