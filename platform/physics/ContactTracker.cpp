/*
 * Compares the pairs in contact after a step with those of the step before and turns the
 * differences into hook calls. `gather` builds new sorted pair lists from the manifolds, derives
 * the events and swaps the lists in; `deliver` then sends each event to both sides. Hooks may
 * disable or destroy colliders, so `collider_removed` edits the same lists at once, and `deliver`
 * checks enter and stay events against them before sending. Solid pairs report only their enter,
 * not their end.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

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
    // A collider without a body counts as standing still, even when code moves its object.
    const RigidBody* body = c.physics().body;
    return body ? body->physics().velocity_before_step : Vec3(0);
}

bool receives_hooks(const Component& c) {
    return c.created() && !c.inert() && !c.pending_destroy() && c.is_active_and_enabled();
}

}  // namespace

template <class V>
bool ContactTracker::has(const Pairs<V>& pairs, const Key& key) {
    // A binary search, so the list must be sorted by key: `next_` lists may be asked only after
    // `settle`.
    const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                     [](const std::pair<Key, V>& e, const Key& k) { return e.first < k; });
    return it != pairs.end() && it->first == key;
}

template <class V>
void ContactTracker::settle(Pairs<V>& pairs) {
    // Stable, so among equal keys the contact found first stays in front and is the one `unique`
    // keeps. A pair with four contact points thus reports the first of them.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                pairs.end());
}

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
            // Colliders of one body never touch (a rider's trigger meets its own body's
            // colliders inside the carrier's compound).
            if (c0->physics().body && c0->physics().body == c1->physics().body) continue;
            const bool trigger = c0->is_trigger || c1->is_trigger;
            // A trigger needs real overlap, a solid pair only closeness: at a distance of 0.005 a
            // solid pair counts as touching and a trigger pair does not.
            if (pt.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            // Ordering by address gives a pair the same key whichever body Bullet lists first;
            // otherwise a swapped manifold would look like an exit and a new enter. Points and
            // normal below are swapped to match.
            const bool swap = c1 < c0;
            const Key key = swap ? Key{c1, c0} : Key{c0, c1};
            if (trigger) {
                // The value is only filled in further down, once the list is sorted.
                next_triggers_.emplace_back(key, false);
                continue;
            }
            Touch t;
            t.point_first = from_bt(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            t.point_second = from_bt(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            // m_normalWorldOnB points from body 1 towards body 0.
            t.normal_to_first = from_bt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            next_touching_.emplace_back(key, t);
        }
        if (l0->trigger || l1->trigger) dispatcher.clearManifold(m);
    }

    settle(next_triggers_);
    settle(next_touching_);
    events_.clear();
    for (auto& [key, stays] : next_triggers_) {
        // Must run before the swap below, while `triggers_` still holds the previous step.
        stays = has(triggers_, key);
        events_.push_back({stays ? Kind::TriggerStay : Kind::TriggerEnter, key, key.first, key.second, {}});
    }
    for (const auto& [key, was] : triggers_) {
        if (!has(next_triggers_, key)) events_.push_back({Kind::TriggerExit, key, key.first, key.second, {}});
    }
    for (const auto& [key, touch] : next_touching_) {
        if (!has(touching_, key))
            events_.push_back({Kind::CollisionEnter, key, key.first, key.second, touch});
    }
    triggers_.swap(next_triggers_);
    touching_.swap(next_touching_);
}

void ContactTracker::deliver() {
    if (silent_) return;
    // The loop runs over its own list, so a hook that leads to `clear` empties `events_` without
    // touching what is being iterated.
    delivering_.swap(events_);
    events_.clear();
    for (const Event& e : delivering_) {
        Collider* a = e.first.get();
        Collider* b = e.second.get();
        if (!a || !b) continue;
        // A hook earlier in this pass may have disabled one of them (its exit went out then).
        if ((e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerStay) && !has(triggers_, e.key)) continue;
        if (e.kind == Kind::CollisionEnter && !has(touching_, e.key)) continue;
        send(e.kind, *a, *b, &e.touch, true);
        // The first send may have destroyed either collider, so both are fetched again.
        if ((a = e.first.get()) && (b = e.second.get())) send(e.kind, *b, *a, &e.touch, false);
    }
    delivering_.clear();
}

void ContactTracker::collider_removed(Collider& c) {
    // Keys are copied first because the exit hooks below can change `triggers_` and invalidate its
    // iterators.
    std::vector<Key> ended;
    for (const auto& [key, stays] : triggers_)
        if (key.first == &c || key.second == &c) ended.push_back(key);
    std::erase_if(touching_, [&](const auto& kv) { return kv.first.first == &c || kv.first.second == &c; });
    for (const Key& key : ended) {
        const auto it =
            std::find_if(triggers_.begin(), triggers_.end(), [&](const auto& e) { return e.first == key; });
        if (it == triggers_.end()) continue;  // ended by a hook in the meantime
        // Erased before the hooks run, so a nested removal cannot send this exit twice, and a
        // pending enter or stay of the pair is dropped by `deliver`.
        triggers_.erase(it);
        if (silent_) continue;
        Ref<Collider> first = key.first, second = key.second;
        if (first && second) send(Kind::TriggerExit, *first, *second, nullptr, true);
        if (first && second) send(Kind::TriggerExit, *second, *first, nullptr, false);
    }
}

void ContactTracker::clear() {
    // Called from a hook, this also stops the enter and stay events still waiting in
    // `delivering_`, since their keys are no longer found.
    triggers_.clear();
    touching_.clear();
    events_.clear();
}

void ContactTracker::send(Kind kind, Collider& self, Collider& other, const Touch* touch,
                          bool self_is_first) {
    // When the collider sits on the body's own object both entries are equal, and the count of 1
    // keeps its hooks from running twice.
    SceneObject* receivers[2] = {&self.object(), self.body_object()};
    const int receiver_count = receivers[1] != receivers[0] ? 2 : 1;

    Collision collision;
    if (kind == Kind::CollisionEnter) {
        collision.collider = &other;
        collision.object = other.body_object();
        collision.point = self_is_first ? touch->point_first : touch->point_second;
        collision.normal = self_is_first ? touch->normal_to_first : -touch->normal_to_first;
        // With a resting other collider and this one falling at (0, -5, 0), the result is (0, 5,
        // 0).
        collision.relative_velocity = velocity_before_step(other) - velocity_before_step(self);
    }
    Ref<Collider> other_ref = &other;
    for (int r = 0; r < receiver_count; ++r) {
        // This send's part of the stack; a hook that sends again stacks above it.
        const size_t first = receivers_.size();
        // The components are copied as references because a hook may add or remove some while the
        // loop runs.
        for (const auto& c : receivers[r]->components()) receivers_.emplace_back(c.get());
        const size_t end = receivers_.size();
        for (size_t i = first; i < end; ++i) {
            // Read by index each time: a nested send may grow `receivers_` and move its storage.
            Component* c = receivers_[i].get();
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
        // Pops only this send's entries, leaving those of an outer send in place.
        receivers_.resize(first);
    }
}

}  // namespace horda
