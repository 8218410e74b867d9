#pragma once
// Owns Bullet's collision configuration, dispatcher, broadphase, solver and dynamics
// world, in the order they must be torn down, plus the pair policy of the engine:
//   - a solid pair needs at least one dynamic body (static and kinematic objects do
//     not collide with each other);
//   - a trigger pairs with anything, so triggers see static colliders moved by code;
//   - objects of one rigid body never pair with each other;
//   - colliders told to ignore each other never touch (checked per collider, also
//     between the children of compound bodies).
// The first two are collision groups and masks (filter_for), tested inline by the
// broadphase; the last two are checked once per cached pair by the dispatcher.
// Kinematic bodies: the step works out their velocity without Bullet's axis-angle when
// they kept their rotation. (Their broadphase bounds are refreshed every step even
// unmoved: a proxy left alone for two steps drops to the broadphase's fixed set, and
// its next move costs a removal, an insertion and a search of both trees.)
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/BulletLink.h"

namespace horda {

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *world_; }
    const btDiscreteDynamicsWorld& dynamics() const { return *world_; }
    btCollisionDispatcher& dispatcher();

    // The broadphase group and mask of an object of each kind (Inert: a body with no
    // solid collider, which pairs with nothing).
    enum class Kind { Static, Kinematic, Dynamic, Trigger, Inert };
    struct Filter {
        int group, mask;
    };
    static Filter filter_for(Kind kind);

    // One simulation step of exactly `dt` seconds (no sub-steps, no interpolation).
    void step(float dt);
    // Visits the objects whose broadphase bounds the segment `from` → `to` crosses,
    // in the order the segment enters those bounds, and none whose bounds it enters
    // beyond the fraction `visit` last returned (1 to begin with): a ray into a crowd
    // stops looking once nothing left can be nearer than its closest hit so far.
    class RayVisitor {
    public:
        virtual ~RayVisitor() = default;
        // The fraction along the segment beyond which nothing more is wanted.
        virtual float visit(const btCollisionObject& object) = 0;
    };
    void ray_walk(const btVector3& from, const btVector3& to, RayVisitor& visitor) const;
    // Drops the cached contact algorithms of an object so pair rules changed at run
    // time (ignored pairs) take effect on the next step.
    void refresh_pairs(btCollisionObject& object);

    // The collider behind a contact or hit: the object's own collider, or for a
    // compound body the child at `child_index`.
    static Collider* collider_of(const btCollisionObject* o, int child_index);
    static const BulletLink* link_of(const btCollisionObject* o) {
        return o ? static_cast<const BulletLink*>(o->getUserPointer()) : nullptr;
    }

private:
    class Dispatcher;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;  // last: torn down first
};

}  // namespace horda
