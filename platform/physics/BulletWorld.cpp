#include "platform/physics/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/physics/Collider.h"

namespace horda {

namespace {

bool colliders_may_touch(const Collider* a, const Collider* b) {
    return !(a && b && a->ignores(*b));
}

// Child pairs inside compound bodies: each child shape's user pointer is its collider.
bool child_pair_allowed(const btCollisionShape* a, const btCollisionShape* b) {
    return colliders_may_touch(static_cast<const Collider*>(a->getUserPointer()),
                               static_cast<const Collider*>(b->getUserPointer()));
}

bool is_dynamic(const btCollisionObject* o) { return !o->isStaticOrKinematicObject(); }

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
        if (la && lb && la->collider && lb->collider) return colliders_may_touch(la->collider, lb->collider);
        return true;
    }
};

class BulletWorld::PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const BulletLink* la = link_of(a);
        const BulletLink* lb = link_of(b);
        if (!la || !lb) return true;
        if (la->owner && la->owner == lb->owner) return false;
        if (la->trigger || lb->trigger) return true;
        return is_dynamic(a) || is_dynamic(b);
    }
};

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    gCompoundChildShapePairCallback = child_pair_allowed;
    gCompoundCompoundChildShapePairCallback = child_pair_allowed;
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects are only re-bounded when the engine moves them.
    world_->setForceUpdateAllAabbs(false);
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

void BulletWorld::step(float dt) { world_->stepSimulation(dt, 0); }

void BulletWorld::refresh_pairs(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

}  // namespace horda
