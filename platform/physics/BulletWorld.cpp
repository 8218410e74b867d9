#include "platform/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <vector>

#include "platform/physics/Collider.h"

namespace horda {

namespace {

bool colliders_may_touch(const Collider* a, const Collider* b) { return !(a && b && a->ignores(*b)); }

// Child pairs inside compound bodies: each child shape's user pointer is its collider.
bool child_pair_allowed(const btCollisionShape* a, const btCollisionShape* b) {
    return colliders_may_touch(static_cast<const Collider*>(a->getUserPointer()),
                               static_cast<const Collider*>(b->getUserPointer()));
}

// Where the segment p + t d (t in [0, 1]) enters a box, or a negative number when it
// misses it; `inverse_d` holds 1 / d, and BT_LARGE_FLOAT where d is 0 (a slab the
// segment runs along then bounds nothing, or everything). Widened by a millimetre so
// that rounding here never drops a box the exact tests would hit.
[[gnu::always_inline]] inline float entry_into(const btDbvtVolume& box, const btVector3& p,
                                               const btVector3& inverse_d) {
    constexpr float kSlack = 1e-3f;
    float enter = 0, leave = 1;
    for (int k = 0; k < 3; ++k) {
        const float a = (box.Mins()[k] - kSlack - p[k]) * inverse_d[k];
        const float b = (box.Maxs()[k] + kSlack - p[k]) * inverse_d[k];
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave ? enter : -1;
}

}  // namespace

class BulletWorld::Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Replaces the base rule, which prints a warning for every static-static pair: a
    // static trigger over a static collider is a pair we want.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive()) return false;
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
        const BulletLink* la = link_of(a);
        const BulletLink* lb = link_of(b);
        if (!la || !lb) return true;
        // Groups cannot tell one body from another: a trigger riding on a body passes the
        // broadphase with it, and is turned away here (the pair is cached, so once).
        if (la->owner && la->owner == lb->owner) return false;
        if (la->collider && lb->collider) return colliders_may_touch(la->collider, lb->collider);
        return true;
    }
};

namespace {

// Bullet's world with a cheaper kinematic velocity: Bullet visits every collision
// object (statics too) and works out each kinematic body's turn with an axis-angle
// (acos) every step, although most bodies kept their rotation since the last step.
// The kinematic bodies are listed as they join (the engine switches a body's kinematic
// flag only outside the world); a body's place in the list is its user index 3.
class KinematicWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        track(body);
    }
    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        track(body);
    }
    void removeRigidBody(btRigidBody* body) override {
        const int i = body->getUserIndex3();
        if (i >= 0 && i < kinematic_.size() && kinematic_[i] == body) {
            kinematic_[i] = kinematic_[kinematic_.size() - 1];
            kinematic_[i]->setUserIndex3(i);
            kinematic_.pop_back();
            body->setUserIndex3(-1);
        }
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }

protected:
    void saveKinematicState(btScalar dt) override {
        if (dt == 0) return;
        for (int i = 0; i < kinematic_.size(); ++i) {
            btRigidBody& body = *kinematic_[i];
            if (body.getActivationState() == ISLAND_SLEEPING) continue;
            const btTransform& was = body.getInterpolationWorldTransform();
            const btTransform& now = body.getWorldTransform();
            if (!(was.getBasis() == now.getBasis())) {
                body.saveKinematicState(dt);
                continue;
            }
            // Not turned: Bullet's own formula for the move, and no spin.
            const btVector3 velocity = (now.getOrigin() - was.getOrigin()) / dt;
            body.setLinearVelocity(velocity);
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationLinearVelocity(velocity);
            body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationWorldTransform(now);
        }
    }

private:
    void track(btRigidBody* body) {
        if (!body->isKinematicObject() || !body->getBroadphaseHandle()) return;
        body->setUserIndex3(kinematic_.size());
        kinematic_.push_back(body);
    }
    btAlignedObjectArray<btRigidBody*> kinematic_;
};

}  // namespace

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<KinematicWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                              config_.get())) {
    gCompoundChildShapePairCallback = child_pair_allowed;
    gCompoundCompoundChildShapePairCallback = child_pair_allowed;
    // Static objects are only re-bounded when the engine moves them.
    world_->setForceUpdateAllAabbs(false);
    // A moving proxy's bounds reach a fifth of its size ahead: a walking zombie is
    // searched against the trees about half as often (each time its bounds leave them).
    broadphase_->setVelocityPrediction(0.2f);
    world_->setGravity(btVector3(0, -9.81f, 0));
}

BulletWorld::~BulletWorld() {
    // Whatever is still in the world is owned elsewhere; only detach it.
    auto& objects = world_->getCollisionObjectArray();
    while (objects.size() > 0) world_->removeCollisionObject(objects[objects.size() - 1]);
}

Collider* BulletWorld::collider_of(const btCollisionObject* o, int child_index) {
    const BulletLink* link = link_of(o);
    if (!link) return nullptr;
    if (link->collider) return link->collider;
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape || !shape->isCompound()) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (child_index < 0 || child_index >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(child_index)->getUserPointer());
}

btCollisionDispatcher& BulletWorld::dispatcher() { return *dispatcher_; }

BulletWorld::Filter BulletWorld::filter_for(Kind kind) {
    // Queries (contact tests, sweeps) use Bullet's default group: every mask has it.
    constexpr int kQuery = btBroadphaseProxy::DefaultFilter;
    constexpr int kStatic = btBroadphaseProxy::StaticFilter;
    constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
    constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;
    constexpr int kDynamic = 1 << 6;
    constexpr int kAll = btBroadphaseProxy::AllFilter;
    switch (kind) {
        case Kind::Static: return {kStatic, kQuery | kDynamic | kTrigger};
        case Kind::Kinematic: return {kKinematic, kQuery | kDynamic | kTrigger};
        case Kind::Dynamic: return {kDynamic, kAll};
        case Kind::Trigger: return {kTrigger, kAll};
        case Kind::Inert: return {kKinematic, 0};
    }
    return {kQuery, kAll};
}

void BulletWorld::step(float dt) { world_->stepSimulation(dt, 0); }

void BulletWorld::ray_walk(const btVector3& from, const btVector3& to, RayVisitor& visitor) const {
    const btVector3 d = to - from;
    btVector3 inverse_d;
    for (int k = 0; k < 3; ++k) inverse_d[k] = d[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[k];
    // Nearest entry first: of two children the farther waits on the stack below the
    // nearer, and whatever the segment enters beyond the closest hit is passed by.
    // (Slack on the comparison too: an exact hit at the limit is not lost to rounding.)
    constexpr float kSlack = 1e-6f;
    struct Entry {
        const btDbvtNode* node;
        float t;
    };
    thread_local std::vector<Entry> stack;
    const size_t base = stack.size();  // a visitor may cast rays of its own
    for (const btDbvt& set : broadphase_->m_sets) {
        if (!set.m_root) continue;
        const float t = entry_into(set.m_root->volume, from, inverse_d);
        if (t >= 0) stack.push_back({set.m_root, t});
    }
    // The second set's root may be nearer than the first's.
    if (stack.size() == base + 2 && stack[base].t < stack[base + 1].t)
        std::swap(stack[base], stack[base + 1]);
    float limit = 1;
    while (stack.size() > base) {
        const Entry e = stack.back();
        stack.pop_back();
        if (e.t > limit + kSlack) continue;
        if (e.node->isleaf()) {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(e.node->data);
            limit =
                std::min(limit, visitor.visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject)));
            continue;
        }
        const btDbvtNode* a = e.node->childs[0];
        const btDbvtNode* b = e.node->childs[1];
        float ta = entry_into(a->volume, from, inverse_d), tb = entry_into(b->volume, from, inverse_d);
        if (ta >= 0 && tb >= 0 && tb > ta) {
            std::swap(a, b);
            std::swap(ta, tb);
        }
        // Now `a` is the farther (or the only one hit): pushed first, visited last.
        if (ta >= 0 && ta <= limit + kSlack) stack.push_back({a, ta});
        if (tb >= 0 && tb <= limit + kSlack) stack.push_back({b, tb});
    }
}

void BulletWorld::refresh_pairs(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

}  // namespace horda
