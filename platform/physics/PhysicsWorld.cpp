/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, and answers ray and
 * sphere queries against it. Added components go into dirty lists, from which sync_structure
 * builds colliders first and then bodies, whose compounds use those colliders' shapes. A fixed
 * step then copies transforms and pending forces into Bullet, steps it, writes moving bodies back
 * to their objects and delivers contacts. Queries run sync_structure too, but not sync_transforms.
 * A kinematic body below another may ride on it: it then has no Bullet body, and its colliders
 * join the carrier's compound.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneSettings.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ExactOverlap.h"
#include "platform/physics/ExactRay.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RigidBody.h"

namespace horda {

namespace {

// Every collider on `o` and below it, pending destruction or not.
void colliders_below(const SceneObject& o, std::vector<Collider*>& out) {
    for (const auto& c : o.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get())) out.push_back(collider);
    for (const auto& child : o.children()) colliders_below(*child, out);
}

// A rider holds no Bullet body, so the lookup goes on to its carrier; one hop is enough because a
// carrier does not ride on anything itself. The result is null for a collider that is not built.
btCollisionObject* bullet_object_of(Collider& c) {
    if (c.physics().object) return c.physics().object.get();
    if (RigidBody* b = c.physics().body) {
        if (b->physics().carrier) b = b->physics().carrier;
        return b->physics().body.get();
    }
    return nullptr;
}

// Where a collider on an object below a body sits in the body's compound: its centre
// and turn relative to the body's object, composed from the local transforms between
// them (no world matrix worked out for a head zone moved by the animation).
void place_in_body(const Collider& c, const SceneObject& body_object, const Vec3& body_scale, Vec3& position,
                   Quat& rotation) {
    position = c.center;
    rotation = Quat(1, 0, 0, 0);
    // The walk stops short of the body's object, so the body's own scale is applied once, at the
    // end. With no turns and a child scale of 1, centre (0,0.5,0) on a child at (0,2,0) gives
    // (0,2.5,0), and a body scale of 2 makes it (0,5,0).
    for (const SceneObject* o = &c.object(); o && o != &body_object; o = o->parent()) {
        position = o->local_position() + o->local_rotation() * (o->local_scale() * position);
        rotation = o->local_rotation() * rotation;
    }
    position *= body_scale;
    rotation = glm::normalize(rotation);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletWorld>()) {}

// Both loops walk copies, since remove_body takes entries out of bodies_ as it runs. Bodies go
// first: that clears the body pointer of their colliders, so unbuild_collider has no compound left
// to rebuild.
PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world keep no pointer into it.
    for (RigidBody* b : std::vector<RigidBody*>(bodies_.items()))
        if (b) remove_body(*b);
    for (Collider* c : std::vector<Collider*>(colliders_.items())) {
        if (!c) continue;
        unbuild_collider(*c);
        c->physics().world = nullptr;
    }
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::add_collider(Collider& c) {
    // Adding twice to the same world does nothing. Nothing is built here either; the next
    // sync_structure does that.
    if (c.physics().world == this) return;
    c.physics().world = this;
    colliders_.add(&c);
    dirty_colliders_.add(&c);
}

void PhysicsWorld::remove_collider(Collider& c) {
    if (c.physics().world != this) return;
    contacts_.collider_removed(c);  // may run hooks
    // A hook may have removed this very collider, in which case the nested call has finished the
    // work and cleared the world pointer.
    if (c.physics().world != this) return;
    unbuild_collider(c);
    // By now the collider's own object is gone or the body's compound has been rebuilt without it,
    // so Bullet no longer points at the shape.
    c.physics().shape.reset();
    colliders_.remove(&c);
    dirty_colliders_.remove(&c);
    c.physics().world = nullptr;
}

void PhysicsWorld::add_body(RigidBody& b) {
    if (b.physics().world == this) return;
    b.physics().world = this;
    bodies_.add(&b);
    dirty_bodies_.add(&b);
    // Colliders below may already be built as static objects or for a body further up. Marking
    // them lets sync_structure build them again for this body.
    mark_colliders_below(b.object());
}

void PhysicsWorld::remove_body(RigidBody& b) {
    if (b.physics().world != this) return;
    // Bullet must let go of the body before its shape and the body itself are destroyed further
    // down.
    remove_from_bullet(b);
    // The colliders built on it: its compound's, and those with objects of their own
    // below it (torn down or not).
    std::vector<Collider*> built = std::move(b.physics().children);
    colliders_below(b.object(), built);
    b.physics().children.clear();
    // If this body was riding, the old carrier's compound is rebuilt here without its colliders.
    set_carrier(b, nullptr);
    // Riders have no Bullet body of their own, so they are marked dirty to get one, or another
    // carrier, at the next sync_structure.
    for (RigidBody* r : b.physics().riders) {
        r->physics().carrier = nullptr;
        dirty_bodies_.add(r);
    }
    b.physics().riders.clear();
    b.physics().compound_children.clear();
    for (Collider* c : built) {
        // A collider can be in the list twice, once from the compound's children and once from the
        // walk below the object. The first visit clears its body pointer, so the second one stops
        // here.
        if (c->physics().world != this || c->physics().body != &b) continue;
        if (c->physics().object) {
            bullet_->dynamics().removeCollisionObject(c->physics().object.get());
            own_objects_.remove(c);
            c->physics().object.reset();
        }
        c->physics().body = nullptr;
        c->physics().built = false;
        dirty_colliders_.add(c);
    }
    auto& p = b.physics();
    // A velocity that was set but not yet applied takes precedence over the one Bullet holds.
    if (p.body && !p.has_velocity) {
        p.velocity = from_bt(p.body->getLinearVelocity());
        p.has_velocity = true;  // a re-enabled body resumes its motion
    }
    // The order follows who points at whom: the body uses the compound, and the compound may use
    // the placeholder.
    p.body.reset();
    p.compound.reset();
    p.placeholder.reset();
    bodies_.remove(&b);
    dirty_bodies_.remove(&b);
    p.world = nullptr;
}

void PhysicsWorld::mark_colliders_below(SceneObject& obj) {
    // Colliders that have not joined this world are left out; add_collider marks them when they
    // do.
    for (Collider* c : obj.get_components_in_children<Collider>())
        if (c->physics().world == this) dirty_colliders_.add(c);
}

// ---------------------------------------------------------------- building

void PhysicsWorld::sync_structure() {
    if (dirty_colliders_.empty() && dirty_bodies_.empty()) return;
    // The list is copied and cleared before the loop, so marks made while building are not lost.
    // Building a body's collider marks that body, which is why the body list is read only after
    // this loop.
    const std::vector<Collider*> colliders = dirty_colliders_.items();
    dirty_colliders_.clear();
    for (Collider* c : colliders) {
        if (!c || c->physics().world != this) continue;
        if (c->physics().built) unbuild_collider(*c);
        build_collider(*c);
    }
    const std::vector<RigidBody*> bodies = dirty_bodies_.items();
    // Bodies marked during the loop below, such as the riders of a carrier that turned dynamic,
    // stay in the list for the next call.
    dirty_bodies_.clear();
    for (RigidBody* b : bodies)
        if (b && b->physics().world == this) rebuild_body(*b);
}

void PhysicsWorld::build_collider(Collider& c) {
    auto& p = c.physics();
    RigidBody* body = c.find_body();
    // A body that is not in this world counts as none, and the collider becomes a static object.
    // When the body is added later, add_body marks the collider to be built again.
    if (body && body->physics().world != this) body = nullptr;
    const Vec3 scale = c.object().lossy_scale();
    // The shape survives a rebuild and is made again only for a different scale, so changing
    // bodies does not cost a new triangle tree. The old shape is freed here, so unbuild_collider
    // must already have taken it out of Bullet.
    if (!p.shape || scale != p.scale) {
        p.shape = c.make_shape(scale);
        p.scale = scale;
    }
    // The collider stays in the world but unbuilt, and is not tried again until something marks it
    // dirty.
    if (!p.shape) {
        c.world().log().error(c.describe() + ": collider has no shape (empty mesh?)");
        return;
    }
    // ClosestRay reads this pointer to get from a compound's child shape back to its collider.
    p.shape->setUserPointer(&c);
    p.body = body;
    p.built = true;
    // The collider only joins the body's list here; rebuild_body puts its shape into the compound
    // later in the same sync_structure.
    if (body && !c.needs_own_object()) {
        body->physics().children.push_back(&c);
        dirty_bodies_.add(body);
        return;
    }
    // Bullet's user pointer refers to this field itself, so the link has to live as long as the
    // object does.
    p.link = BulletLink{&c, body, c.is_trigger};
    p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionShape(p.shape.get());
    p.object->setUserPointer(&p.link);
    int flags = p.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (c.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(flags);
    // sync_transforms compares against these two values and moves the object only when they
    // differ.
    p.synced_position = c.object().transform_point(c.center);
    p.synced_rotation = c.object().rotation();
    p.object->setWorldTransform(to_bt(p.synced_position, p.synced_rotation));
    const auto filter =
        BulletWorld::filter_for(c.is_trigger ? BulletWorld::Kind::Trigger : BulletWorld::Kind::Static);
    bullet_->dynamics().addCollisionObject(p.object.get(), filter.group, filter.mask);
    own_objects_.add(&c);
}

// Undoes build_collider but keeps the shape and the world pointer, so the collider can be built
// again at once. A body loses the collider from its compound immediately, not at the next sync.
void PhysicsWorld::unbuild_collider(Collider& c) {
    auto& p = c.physics();
    if (p.object) {
        bullet_->dynamics().removeCollisionObject(p.object.get());
        own_objects_.remove(&c);
        p.object.reset();
    } else if (RigidBody* b = p.body) {
        std::erase(b->physics().children, &c);
        // The compound refers to the shape: rebuild before the shape can go.
        if (b->physics().world == this) rebuild_body(*b);
    }
    p.body = nullptr;
    p.built = false;
}

void PhysicsWorld::remove_from_bullet(RigidBody& b) {
    auto& p = b.physics();
    // The in_world flag lets callers take a body out without asking whether it is in; a second
    // call leaves Bullet alone.
    if (p.body && p.in_world) bullet_->dynamics().removeRigidBody(p.body.get());
    p.in_world = false;
}

void PhysicsWorld::add_to_bullet(RigidBody& b) {
    auto& p = b.physics();
    const bool solid = !p.compound_children.empty();
    // A body without solid colliders still moves (its triggers follow it) but touches nothing.
    const auto kind = !solid                ? BulletWorld::Kind::Inert
                      : p.applied.kinematic ? BulletWorld::Kind::Kinematic
                                            : BulletWorld::Kind::Dynamic;
    const auto filter = BulletWorld::filter_for(kind);
    bullet_->dynamics().addRigidBody(p.body.get(), filter.group, filter.mask);
    // This has to follow addRigidBody, which can put the world's gravity on the body. A body whose
    // gravity was just switched off would otherwise keep the value it had before.
    if (!b.use_gravity || b.is_kinematic) p.body->setGravity(btVector3(0, 0, 0));
    p.in_world = true;
}

// The nearest live body above decides: if it cannot carry, the search does not go further up. A
// body that has riders does not ride, which keeps the chain one link deep. With kinematic A above
// B above C, either B rides on A and C has its own body, or C rides on B and B has its own.
RigidBody* PhysicsWorld::carrier_for(RigidBody& b) const {
    if (!b.is_kinematic || !b.physics().riders.empty()) return nullptr;
    for (const SceneObject* o = b.object().parent(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* body = dynamic_cast<RigidBody*>(c.get());
            if (!body || body->pending_destroy() || !body->is_active_and_enabled()) continue;
            const auto& p = body->physics();
            // Only a kinematic body in this world that rides on nothing itself carries.
            return p.world == this && body->is_kinematic && !p.carrier ? body : nullptr;
        }
    }
    return nullptr;
}

void PhysicsWorld::set_carrier(RigidBody& b, RigidBody* carrier) {
    auto& p = b.physics();
    if (p.carrier == carrier) return;
    RigidBody* old = p.carrier;
    p.carrier = carrier;
    if (old) {
        // The body leaves the rider list before the rebuild, so the old carrier's compound comes
        // out without its colliders.
        std::erase(old->physics().riders, &b);
        if (old->physics().world == this) rebuild_body(*old);
    }
    // The new carrier is not rebuilt here; rebuild_body does that once this call returns.
    if (carrier) carrier->physics().riders.push_back(&b);
}

// Builds a fresh compound from the body's colliders and those of its riders, then applies all
// settings again, which puts the body back into Bullet. The colliders listed must already be
// built, because their shapes are used as they are.
void PhysicsWorld::rebuild_body(RigidBody& b) {
    auto& p = b.physics();
    remove_from_bullet(b);
    set_carrier(b, carrier_for(b));
    if (p.carrier) {
        // Its colliders join the carrier's compound; it keeps no Bullet body.
        p.body.reset();
        p.compound.reset();
        p.placeholder.reset();
        p.compound_children.clear();
        // Remembered so that sync_transforms can tell when a rider's settings change, although no
        // Bullet body holds them.
        p.applied = p.wanted(b);
        // The carrier now has a rider, so carrier_for gives it no carrier and the recursion ends
        // there.
        rebuild_body(*p.carrier);
        return;
    }
    const SceneObject& obj = b.object();
    const Vec3 position = obj.position();
    const Quat rotation = obj.rotation();
    const Quat inverse = glm::inverse(rotation);

    p.compound_children = p.children;
    for (RigidBody* r : p.riders) {
        const auto& more = r->physics().children;
        p.compound_children.insert(p.compound_children.end(), more.begin(), more.end());
    }
    p.child_places.assign(p.compound_children.size(), {});
    // A zombie's capsule and head zone need no tree of their children's bounds (Bullet
    // refreshes it whenever a child moves); a prop of many parts does.
    constexpr size_t kTreeFrom = 5;
    const int count = static_cast<int>(p.compound_children.size());
    auto compound = std::make_unique<btCompoundShape>(p.compound_children.size() >= kTreeFrom, count);
    const Vec3 scale = obj.lossy_scale();
    // Entry i of compound_children, child_places and the compound itself must describe the same
    // collider; sync_children updates child transforms by that index.
    for (size_t i = 0; i < p.compound_children.size(); ++i) {
        const Collider& c = *p.compound_children[i];
        RigidBody::Physics::ChildPlace& place = p.child_places[i];
        if (&c.object() == &obj) {
            // transform_point includes the object's scale; taking off the position and turning
            // back leaves the offset in the body's axes. A centre of (0,1,0) at scale 2 gives
            // (0,2,0), wherever the body stands.
            place.position = inverse * (c.object().transform_point(c.center) - position);
        } else {
            place_in_body(c, obj, scale, place.position, place.rotation);
        }
        compound->addChildShape(to_bt(place.position, place.rotation), c.physics().shape.get());
    }
    // The small sphere gives an empty compound a volume to work out an inertia from.
    // compound_children stays empty, so add_to_bullet still picks the Inert kind.
    if (p.compound_children.empty()) {
        if (!p.placeholder) p.placeholder = std::make_unique<btSphereShape>(0.05f);
        compound->addChildShape(btTransform::getIdentity(), p.placeholder.get());
    }
    if (!p.body) {
        // Bullet treats a mass of zero as a static body, hence the small lower limit.
        btRigidBody::btRigidBodyConstructionInfo info(std::max(b.mass, 1e-4f), nullptr, compound.get());
        p.body = std::make_unique<btRigidBody>(info);
        // The initial velocity counts only when a Bullet body is made and no other velocity is
        // waiting. A body that was removed and added again keeps the velocity remove_body saved.
        if (!p.has_velocity && b.initial_velocity != Vec3(0)) {
            p.velocity = b.initial_velocity;
            p.has_velocity = true;
        }
    } else {
        p.body->setCollisionShape(compound.get());
    }
    p.compound = std::move(compound);  // the old one goes only now that the body no longer uses it
    p.link = BulletLink{nullptr, &b, false};
    p.body->setUserPointer(&p.link);
    const btTransform t = to_bt(position, rotation);
    p.body->setWorldTransform(t);
    p.body->setInterpolationWorldTransform(t);
    // Recording the pose just given to Bullet keeps sync_transforms from taking it for a move by
    // the game.
    p.written_position = position;
    p.written_rotation = rotation;
    p.applied = {};
    p.applied.mass = -1;  // force the settings below
    apply_body_settings(b);
}

void PhysicsWorld::apply_body_settings(RigidBody& b) {
    auto& p = b.physics();
    if (p.carrier) {
        // A rider that stops being kinematic gets a body of its own.
        if (p.wanted(b) != p.applied) rebuild_body(b);
        return;
    }
    if (!p.body) return;
    const auto wanted = p.wanted(b);
    // A body that has just been rebuilt is out of the world, so it passes this test even when its
    // settings have not changed.
    if (p.in_world && wanted == p.applied) return;
    // Bullet reads the flags when a body joins the world: switch outside it.
    remove_from_bullet(b);
    btRigidBody& body = *p.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (wanted.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        // With any mass left, dynamic bodies sink through it.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet does not track the motion of a sleeping kinematic body, so this one is kept from
        // falling asleep.
        body.forceActivationState(DISABLE_DEACTIVATION);
        p.written_position = b.object().position();
        p.written_rotation = b.object().rotation();
        const btTransform t = to_bt(p.written_position, p.written_rotation);
        body.setWorldTransform(t);
        // Bullet measures a kinematic body's velocity from the interpolation transform. Setting
        // both to the same pose keeps the switch from looking like a sudden move.
        body.setInterpolationWorldTransform(t);
    } else {
        body.setCollisionFlags(flags);
        const float mass = std::max(wanted.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        // Left at zero, the inertia becomes a zero inverse inertia in Bullet, so neither torques
        // nor contacts can turn the body. That is how freeze_rotation takes effect.
        if (!wanted.freeze_rotation) p.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    // Bullet's damping is the share of velocity lost per second, so a drag of 3 is held to 1.
    body.setDamping(std::clamp(wanted.drag, 0.0f, 1.0f), std::clamp(wanted.angular_drag, 0.0f, 1.0f));
    body.setFlags(wanted.use_gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.updateInertiaTensor();
    // Must be set before add_to_bullet, which reads the kinematic setting from it to choose the
    // collision filter.
    p.applied = wanted;
    add_to_bullet(b);
    body.activate(true);
    // A carrier that stops being kinematic lets its riders go at the next step.
    if (!wanted.kinematic)
        for (RigidBody* r : p.riders) dirty_bodies_.add(r);
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::sync_transforms() {
    for (RigidBody* b : bodies_.items()) {
        if (!b) continue;
        auto& p = b->physics();
        if (p.carrier) {
            // The rider is only marked here; the change is taken up by the next sync_structure,
            // which in a fixed step has already run by this point.
            if (p.wanted(*b) != p.applied) dirty_bodies_.add(b);
            p.velocity_before_step = p.carrier->physics().velocity_before_step;
            p.has_velocity = p.has_angular_velocity = false;
            // A rider cannot be pushed, so whatever was requested for it is dropped and does not
            // pile up for later.
            p.force = p.torque = p.impulse = p.angular_impulse = Vec3(0);
            continue;
        }
        if (!p.body || !p.in_world) continue;
        if (p.wanted(*b) != p.applied) apply_body_settings(*b);
        const Vec3 position = b->object().position();
        const Quat rotation = b->object().rotation();
        if (p.applied.kinematic) {
            // Bullet derives the kinematic velocity from the move since the last step
            // (none when the transform it holds is still the object's).
            if (position != p.written_position || rotation != p.written_rotation) {
                // Only the world transform is set: the interpolation transform keeps the old pose,
                // and the difference becomes the velocity. A move of 0.1 in a step of 0.02 s gives
                // 5 per second.
                p.body->setWorldTransform(to_bt(position, rotation));
                p.written_position = position;
                p.written_rotation = rotation;
            }
        } else if (position != p.written_position || rotation != p.written_rotation) {
            // write_back stored the pose it gave the object, so a difference means that something
            // else moved this dynamic body. It is teleported: both transforms change together, it
            // is woken, and its bounds are refreshed at once.
            const btTransform t = to_bt(position, rotation);
            p.body->setWorldTransform(t);
            p.body->setInterpolationWorldTransform(t);
            p.body->activate(true);
            bullet_->dynamics().updateSingleAabb(p.body.get());
            p.written_position = position;
            p.written_rotation = rotation;
        }
        sync_children(*b);
        apply_pending(*b);
        // Read after apply_pending, so velocities and impulses requested for this step are
        // included. Forces are not, because Bullet turns them into velocity during the step.
        p.velocity_before_step = from_bt(p.body->getLinearVelocity());
    }
    // These colliders are placed straight from the scene before Bullet steps, so a mesh on a
    // dynamic body stands where the body was at the end of the previous step.
    for (Collider* c : own_objects_.items()) {
        if (!c) continue;
        auto& p = c->physics();
        const Vec3 position = c->object().transform_point(c->center);
        const Quat rotation = c->object().rotation();
        if (position == p.synced_position && rotation == p.synced_rotation) continue;
        p.object->setWorldTransform(to_bt(position, rotation));
        bullet_->dynamics().updateSingleAabb(p.object.get());
        p.synced_position = position;
        p.synced_rotation = rotation;
    }
}

void PhysicsWorld::sync_children(RigidBody& b) {
    // Colliders on child objects may be moved relative to their body (hit zones, doors).
    auto& p = b.physics();
    const SceneObject& body_object = b.object();
    bool changed = false;
    Vec3 body_scale(0);  // looked up once a child has moved
    for (size_t i = 0; i < p.compound_children.size(); ++i) {
        const Collider& c = *p.compound_children[i];
        if (&c.object() == &body_object) continue;
        // Unmoved relative to the body since the last step (the second step of a frame,
        // or a pose not worked out): nothing to compare.
        uint64_t versions = 0;
        // The sum stands for the whole chain between collider and body, so one number tells
        // whether an object on it changed. This relies on versions only growing; otherwise two
        // changes could cancel out.
        for (const SceneObject* o = &c.object(); o && o != &body_object; o = o->parent())
            versions += o->local_version();
        RigidBody::Physics::ChildPlace& place = p.child_places[i];
        // The centre is compared separately because it is a field of the collider, not part of an
        // object's local transform.
        if (place.versions == versions && place.center == c.center) continue;
        place.versions = versions;
        place.center = c.center;
        if (body_scale.x == 0 && body_scale.y == 0 && body_scale.z == 0)
            body_scale = body_object.lossy_scale();
        Vec3 position;
        Quat rotation;
        place_in_body(c, body_object, body_scale, position, rotation);
        if (position == place.position && rotation == place.rotation) continue;
        place.position = position;
        place.rotation = rotation;
        // The last argument puts off the compound's bounds; they are worked out once after the
        // loop however many children moved.
        p.compound->updateChildTransform(static_cast<int>(i), to_bt(position, rotation), false);
        changed = true;
    }
    if (changed) {
        p.compound->recalculateLocalAabb();
        // Bullet's step refreshes the bounds of every active body (a kinematic one always is).
        if (!p.applied.kinematic) bullet_->dynamics().updateSingleAabb(p.body.get());
    }
}

void PhysicsWorld::apply_pending(RigidBody& b) {
    auto& p = b.physics();
    btRigidBody& body = *p.body;
    if (!p.applied.kinematic) {
        bool wake = false;
        // The velocity is set first and impulses add to it: a velocity of 2 with an impulse of 6
        // on a mass of 3 ends at 4.
        if (p.has_velocity) body.setLinearVelocity(to_bt(p.velocity)), wake = true;
        if (p.has_angular_velocity) body.setAngularVelocity(to_bt(p.angular_velocity)), wake = true;
        if (p.force != Vec3(0)) body.applyCentralForce(to_bt(p.force)), wake = true;
        if (p.torque != Vec3(0)) body.applyTorque(to_bt(p.torque)), wake = true;
        if (p.impulse != Vec3(0)) body.applyCentralImpulse(to_bt(p.impulse)), wake = true;
        if (p.angular_impulse != Vec3(0)) body.applyTorqueImpulse(to_bt(p.angular_impulse)), wake = true;
        // Bullet does not simulate a sleeping body, so without this the changes above would not
        // show.
        if (wake) body.activate(true);
    }
    // A kinematic body ignores forces; they do not wait for it to become dynamic.
    p.has_velocity = p.has_angular_velocity = false;
    p.force = p.torque = p.impulse = p.angular_impulse = Vec3(0);
}

void PhysicsWorld::write_back() {
    for (RigidBody* b : bodies_.items()) {
        if (!b) continue;
        auto& p = b->physics();
        // Kinematic bodies are left out because the scene drives them, and sleeping ones because
        // their pose has not changed.
        if (!p.body || !p.in_world || p.applied.kinematic || !p.body->isActive()) continue;
        const btTransform& t = p.body->getWorldTransform();
        SceneObject& obj = b->object();
        obj.set_position(from_bt(t.getOrigin()));
        obj.set_rotation(from_bt(t.getRotation()));
        // Read back, so a later comparison sees exactly what we wrote.
        p.written_position = obj.position();
        p.written_rotation = obj.rotation();
    }
}

void PhysicsWorld::fixed_step(World&, float dt) {
    // Compacting is done before the loops below walk these lists.
    colliders_.compact_if_sparse();
    own_objects_.compact_if_sparse();
    bodies_.compact_if_sparse();
    sync_structure();
    sync_transforms();
    bullet_->step(dt);
    write_back();
    // Contacts come after write_back, so the hooks they run see objects at their poses from this
    // step.
    contacts_.gather(*bullet_);
    contacts_.deliver();
}

void PhysicsWorld::scene_loaded(World& world, Scene& scene, const Json& settings) {
    // Ends the silence that scene_unloading started.
    contacts_.set_silent(false);
    (void)scene;
    const PhysicsSettings s =
        SceneSettings::get<PhysicsSettings>(world, settings);  // checked as the file loaded
    queries_hit_triggers = s.queries_hit_triggers;
    set_gravity(s.gravity);
}

void PhysicsWorld::scene_unloading(World&, Scene&) {
    // Objects going away end their contacts without hooks.
    contacts_.set_silent(true);
}

void PhysicsWorld::set_gravity(const Vec3& g) {
    bullet_->dynamics().setGravity(to_bt(g));
    // Bullet's world setter passes over sleeping bodies, so gravity is also set body by body.
    // Bodies outside the world are skipped here and pick it up when they are added.
    for (RigidBody* b : bodies_.items()) {
        if (!b) continue;
        auto& p = b->physics();
        if (p.body && p.in_world && p.applied.use_gravity && !p.applied.kinematic)
            p.body->setGravity(to_bt(g));
    }
}

Vec3 PhysicsWorld::gravity() const { return from_bt(bullet_->dynamics().getGravity()); }

// ---------------------------------------------------------------- queries

bool PhysicsWorld::query_accepts(const Collider& c) const { return queries_hit_triggers || !c.is_trigger; }

namespace {

// The closest accepted hit along a segment: the broadphase finds the objects whose
// bounds the ray crosses, nearest first, the exact tests (ExactRay.h) do the rest.
class ClosestRay : public BulletWorld::RayVisitor {
public:
    ClosestRay(const PhysicsWorld& world, const btVector3& from, const btVector3& to)
        : world_(world), from_(from), to_(to) {}
    // Each path returns the best fraction so far, unchanged when the object is filtered out or
    // missed.
    float visit(const btCollisionObject& object) override {
        const BulletLink* link = BulletWorld::link_of(&object);
        if (!link) return best.fraction;
        // An object with its own collider is filtered as a whole. A rigid body's link has no
        // collider, so its children are filtered one by one through accept_child.
        if (link->collider && !accepts(*link->collider)) return best.fraction;
        auto accept_child = [this](const btCollisionShape& child) {
            const auto* c = static_cast<const Collider*>(child.getUserPointer());
            return c && accepts(*c);
        };
        // Starting from the best hit makes the exact test accept nothing but a closer one.
        ExactHit h = best;
        const bool compound = !link->collider;
        if (!exact_ray_test(object, from_, to_, h,
                            compound ? std::function<bool(const btCollisionShape&)>(accept_child) : nullptr))
            return best.fraction;
        Collider* c = BulletWorld::collider_of(&object, h.child);
        if (!c) return best.fraction;
        // Replaced only once the collider is known, so best and hit describe the same one.
        best = h;
        hit = c;
        return best.fraction;
    }
    Collider* hit = nullptr;
    ExactHit best;

private:
    bool accepts(const Collider& c) const {
        return (world_.queries_hit_triggers || !c.is_trigger) && c.object().layer() != layers::kIgnoreRaycast;
    }
    const PhysicsWorld& world_;
    btVector3 from_, to_;
};

class SphereContacts : public btCollisionWorld::ContactResultCallback {
public:
    SphereContacts(const PhysicsWorld& world, const btCollisionObject& query)
        : world_(world), query_(query) {}
    // Used by Bullet's contact test and by SphereCandidates alike. A rigid body passes even if it
    // holds triggers, since its children are filtered later in take.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        const BulletLink* link =
            BulletWorld::link_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!link) return false;
        return !link->collider || world_.queries_hit_triggers || !link->collider->is_trigger;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are near but still apart; a positive distance means no
        // touch.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the pair in either order, so the query sphere is identified by address.
        const bool first_is_query = w0->getCollisionObject() == &query_;
        const btCollisionObject* other = first_is_query ? w1->getCollisionObject() : w0->getCollisionObject();
        take(other, first_is_query ? index1 : index0);
        return 0;
    }
    void take(const btCollisionObject* other, int child_index) {
        Collider* c = BulletWorld::collider_of(other, child_index);
        // One collider can be reported many times, for example by several triangles of a mesh, but
        // is listed once.
        if (c && (world_.queries_hit_triggers || !c->is_trigger) &&
            std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
    }
    std::vector<Collider*> found;

private:
    const PhysicsWorld& world_;
    const btCollisionObject& query_;
};

// The objects whose bounds touch a box, that the contact callback would look at.
class SphereCandidates : public btBroadphaseAabbCallback {
public:
    explicit SphereCandidates(const SphereContacts& filter) : filter_(filter) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* p = const_cast<btBroadphaseProxy*>(proxy);
        if (filter_.needsCollision(p)) objects.push_back(static_cast<btCollisionObject*>(p->m_clientObject));
        // True tells the broadphase to go on to the next object.
        return true;
    }
    std::vector<btCollisionObject*> objects;

private:
    const SphereContacts& filter_;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float max_distance) {
    sync_structure();
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-8f) || !(max_distance > 0)) return std::nullopt;
    const Vec3 dir = direction / len;
    // Bullet needs an end point: clip an endless ray where it leaves everything there is.
    btVector3 lo, hi;
    bullet_->dynamics().getBroadphase()->getBroadphaseAabb(lo, hi);
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        // All that can be hit lies within the distance to the farthest corner. For bounds of -10
        // to 10 on each axis and an origin at the centre that is about 17.3, so an endless ray
        // becomes 18.3 long.
        reach = std::max(reach, glm::length(corner - origin));
    }
    const float length = std::min(max_distance, reach + 1.0f);
    const Vec3 end = origin + dir * length;
    ClosestRay cb(*this, to_bt(origin), to_bt(end));
    bullet_->ray_walk(to_bt(origin), to_bt(end), cb);
    if (!cb.hit) return std::nullopt;
    RaycastHit hit;
    hit.collider = cb.hit;
    hit.object = cb.hit->body_object();
    // The fraction refers to the clipped length, not to max_distance: 0.25 of a ray clipped to 20
    // is 5, even if 1000 was asked for.
    hit.distance = cb.best.fraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = from_bt(cb.best.normal);
    return hit;
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(const Vec3& centre, float radius) {
    sync_structure();
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    // This object lives on the stack and is not added to the world; the contact tests below are
    // handed it directly.
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(centre)));
    SphereContacts cb(*this, query);
    // The broadphase's candidates, then boxes, spheres and capsules (alone or as children of
    // a body) tested exactly; whatever else is left to Bullet's contact test, one by one.
    const btVector3 c = to_bt(centre);
    SphereCandidates candidates(cb);
    bullet_->dynamics().getBroadphase()->aabbTest(c - btVector3(radius, radius, radius),
                                                  c + btVector3(radius, radius, radius), candidates);
    for (btCollisionObject* other : candidates.objects) {
        const btCollisionShape* shape = other->getCollisionShape();
        if (!shape) continue;
        const btTransform& at = other->getWorldTransform();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const auto touches = exact_sphere_touches(*compound->getChildShape(i),
                                                          at * compound->getChildTransform(i), c, radius);
                if (!touches) {
                    // An empty result means there is no exact test for this child, so the whole
                    // object goes to Bullet and the loop ends. Children already taken are not
                    // listed twice, because take checks for them.
                    bullet_->dynamics().contactPairTest(&query, other, cb);
                    break;
                }
                if (*touches) cb.take(other, i);
            }
        } else if (const auto touches = exact_sphere_touches(*shape, at, c, radius)) {
            if (*touches) cb.take(other, -1);
        } else {
            bullet_->dynamics().contactPairTest(&query, other, cb);
        }
    }
    return cb.found;
}

void PhysicsWorld::ignore_collision(Collider& a, Collider& b, bool ignore) {
    // Colliders added since the last step get their Bullet objects here, so their pairs can be
    // refreshed. One that still has none is skipped below, but the ignore setting is stored all
    // the same.
    sync_structure();
    a.set_ignore(b, ignore);
    if (btCollisionObject* o = bullet_object_of(a)) bullet_->refresh_pairs(*o);
    if (btCollisionObject* o = bullet_object_of(b)) bullet_->refresh_pairs(*o);
}

}  // namespace horda
