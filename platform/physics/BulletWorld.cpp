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

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    gCompoundChildShapePairCallback = child_pair_allowed;
    gCompoundCompoundChildShapePairCallback = child_pair_allowed;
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

void BulletWorld::refresh_pairs(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        world_->getPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

}  // namespace horda
