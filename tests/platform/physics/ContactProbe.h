#pragma once
// Records the contact hooks its object receives, as "enter:Other", "stay:Other",
// "exit:Other" and "collision:Other" (Other = the other collider's object name).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace horda::test {

class ContactProbe : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    void on_trigger_enter(Collider& other) override { events.push_back("enter:" + other.object().name()); }
    void on_trigger_stay(Collider& other) override { events.push_back("stay:" + other.object().name()); }
    void on_trigger_exit(Collider& other) override { events.push_back("exit:" + other.object().name()); }
    void on_collision_enter(const Collision& c) override {
        events.push_back("collision:" + c.collider->object().name());
        collisions.push_back(c);
    }
    // Events since the last call.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    static void register_type(Registry& r) {
        if (r.once("ContactProbe")) r.component<ContactProbe>("ContactProbe");
    }
};

}  // namespace horda::test
