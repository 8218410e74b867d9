#include "platform/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace horda {

namespace {

// Solid contacts count from this separation down (Bullet keeps points a little apart).
constexpr float kTouchDistance = 0.01f;

Vec3 velocity_before_step(const Collider& c) {
    const RigidBody* body = c.physics().body;
    return body ? body->physics().velocity_before_step : Vec3(0);
}

bool receives_hooks(const Component& c) {
    return c.created() && !c.inert() && !c.pending_destroy() && c.is_active_and_enabled();
}

}  // namespace

void ContactTracker::gather(BulletWorld& bullet) {
    next_triggers_.clear();
    next_touching_.clear();
    btCollisionDispatcher& dispatcher = bullet.dispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const BulletLink* l0 = BulletWorld::link_of(m->getBody0());
        const BulletLink* l1 = BulletWorld::link_of(m->getBody1());
        if (!l0 || !l1) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            Collider* c0 = BulletWorld::collider_of(m->getBody0(), pt.m_index0);
            Collider* c1 = BulletWorld::collider_of(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->is_trigger || c1->is_trigger;
            if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            const bool swap = c1 < c0;
            const Key key = swap ? Key{c1, c0} : Key{c0, c1};
            if (trigger) {
                next_triggers_.emplace(key, false);
                continue;
            }
            Touch t;
            t.point_first = from_bt(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            t.point_second = from_bt(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            // m_normalWorldOnB points from body 1 towards body 0.
            t.normal_to_first = from_bt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            next_touching_.emplace(key, t);
        }
        if (l0->trigger || l1->trigger) dispatcher.clearManifold(m);
    }

    events_.clear();
    for (auto& [key, stays] : next_triggers_) {
        const auto it = triggers_.find(key);
        stays = it != triggers_.end();
        events_.push_back({stays ? Kind::TriggerStay : Kind::TriggerEnter, key, key.first, key.second, {}});
    }
    for (const auto& [key, was] : triggers_) {
        if (!next_triggers_.count(key)) events_.push_back({Kind::TriggerExit, key, key.first, key.second, {}});
    }
    for (const auto& [key, touch] : next_touching_) {
        if (!touching_.count(key)) events_.push_back({Kind::CollisionEnter, key, key.first, key.second, touch});
    }
    triggers_.swap(next_triggers_);
    touching_.swap(next_touching_);
}

void ContactTracker::deliver() {
    if (silent_) return;
    const std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        Collider* a = e.first.get();
        Collider* b = e.second.get();
        if (!a || !b) continue;
        // A hook earlier in this pass may have disabled one of them (its exit went out then).
        if ((e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerStay) && !triggers_.count(e.key)) continue;
        if (e.kind == Kind::CollisionEnter && !touching_.count(e.key)) continue;
        send(e.kind, *a, *b, &e.touch, true);
        if ((a = e.first.get()) && (b = e.second.get())) send(e.kind, *b, *a, &e.touch, false);
    }
}

void ContactTracker::collider_removed(Collider& c) {
    std::vector<Key> ended;
    for (const auto& [key, stays] : triggers_)
        if (key.first == &c || key.second == &c) ended.push_back(key);
    std::erase_if(touching_, [&](const auto& kv) { return kv.first.first == &c || kv.first.second == &c; });
    for (const Key& key : ended) {
        if (!triggers_.erase(key)) continue;  // ended by a hook in the meantime
        if (silent_) continue;
        Ref<Collider> first = key.first, second = key.second;
        if (first && second) send(Kind::TriggerExit, *first, *second, nullptr, true);
        if (first && second) send(Kind::TriggerExit, *second, *first, nullptr, false);
    }
}

void ContactTracker::clear() {
    triggers_.clear();
    touching_.clear();
    events_.clear();
}

void ContactTracker::send(Kind kind, Collider& self, Collider& other, const Touch* touch, bool self_is_first) {
    std::vector<SceneObject*> receivers{&self.object()};
    if (SceneObject* owner = self.body_object(); owner != &self.object()) receivers.push_back(owner);

    Collision collision;
    if (kind == Kind::CollisionEnter) {
        collision.collider = &other;
        collision.object = other.body_object();
        collision.point = self_is_first ? touch->point_first : touch->point_second;
        collision.normal = self_is_first ? touch->normal_to_first : -touch->normal_to_first;
        collision.relative_velocity = velocity_before_step(other) - velocity_before_step(self);
    }
    Ref<Collider> other_ref = &other;
    for (SceneObject* receiver : receivers) {
        std::vector<Ref<Component>> components;
        for (const auto& c : receiver->components()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c || !receives_hooks(*c) || !other_ref) continue;
            c->world().guard(*c, false, [&] {
                switch (kind) {
                    case Kind::TriggerEnter: c->on_trigger_enter(other); break;
                    case Kind::TriggerStay: c->on_trigger_stay(other); break;
                    case Kind::TriggerExit: c->on_trigger_exit(other); break;
                    case Kind::CollisionEnter: c->on_collision_enter(collision); break;
                }
            });
        }
    }
}

}  // namespace horda
