#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace horda {

class Registry;
class InputSystem;
struct ActionMap;

// Delivers the value of the action "Move" of an action map to the components of its
// object that implement MoveActionReceiver, each time the value changes (also back to 0).
// Delivery happens at the start of the frame, after the input state is updated.
//
// Level data:
//   "actions": string, "playerInput"  the action set
//   "map":     string, "Player"       the map inside the set
class PlayerInput : public Component {
public:
    std::string actions = "playerInput";
    std::string map = "Player";

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    // The last value delivered.
    Vec2 move() const { return last_move_; }
    // Called by the InputSystem once per frame.
    void deliver(const InputSystem& input);

    static void register_type(Registry& r);

private:
    Vec2 last_move_{0};
};

}  // namespace horda
