#pragma once
// Turns Bullet's contact manifolds into the trigger enter/stay/exit and collision
// enter hooks. Pairs are tracked per collider; hooks go to the components of both
// colliders' objects, and also of the body's object when a collider sits on a child
// of its body.
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {

class BulletWorld;
class Component;
class Collider;

class ContactTracker {
public:
    // Reads the pairs touching after this step. Trigger manifolds are cleared after
    // reading, or their stale points would keep pairs alive for several steps.
    void gather(BulletWorld& bullet);
    // Hooks for what changed since the previous step; trigger stay for every pair that
    // was inside already.
    void deliver();
    // Exits of every trigger pair of `c`, delivered at once while it still exists.
    void collider_removed(Collider& c);
    // Forgets every pair without hooks (scene unloading).
    void clear();
    void set_silent(bool silent) { silent_ = silent; }

private:
    using Key = std::pair<Collider*, Collider*>;  // first < second
    struct Touch {
        Vec3 point_first{0}, point_second{0};
        Vec3 normal_to_first{0};
    };
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        Key key;
        Ref<Collider> first, second;
        Touch touch;
    };

    // Pairs are kept in vectors sorted by key (no allocation per pair and step).
    template <class V>
    using Pairs = std::vector<std::pair<Key, V>>;
    template <class V>
    static bool has(const Pairs<V>& pairs, const Key& key);
    template <class V>
    static void settle(Pairs<V>& pairs);  // sort, one entry per key (the first found)

    void send(Kind kind, Collider& self, Collider& other, const Touch* touch, bool self_is_first);

    Pairs<bool> triggers_;   // value: present for a step already (stay)
    Pairs<Touch> touching_;  // solid pairs in contact
    Pairs<bool> next_triggers_;
    Pairs<Touch> next_touching_;
    std::vector<Event> events_;
    std::vector<Event> delivering_;
    std::vector<Ref<Component>> receivers_;  // a stack: hooks may send again
    bool silent_ = false;
};

}  // namespace horda
