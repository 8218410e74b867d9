/*
 * Looks up the "Move" action through the input system's action sets and passes its value to the
 * receivers on the same object. The component adds itself to the input system while enabled, and
 * deliver compares each value with last_move_ to send changes only.
 */
#include "platform/input/PlayerInput.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/MoveActionReceiver.h"

namespace horda {

namespace {
const ActionMap* resolve_map(const InputSystem& input, const std::string& set_name,
                             const std::string& map_name) {
    const InputActionSet* set = input.find_action_set(set_name);
    return set ? set->find(map_name) : nullptr;
}
}  // namespace

void PlayerInput::register_type(Registry& r) {
    r.component<PlayerInput>("PlayerInput")
        .field("actions", &PlayerInput::actions)
        .field("map", &PlayerInput::map);
}

// The action set must be added before this component is created. Wrong names throw here, whereas
// deliver just returns if they stop resolving later.
void PlayerInput::on_create() {
    InputSystem* input = world().system<InputSystem>();
    if (!input) throw ComponentError("PlayerInput needs the input system");
    if (!input->find_action_set(actions)) throw ComponentError("unknown input action set '" + actions + "'");
    if (!resolve_map(*input, actions, map))
        throw ComponentError("input action set '" + actions + "' has no map '" + map + "'");
}

void PlayerInput::on_enable() {
    last_move_ = Vec2(0);  // a value held while disabled is delivered again
    if (InputSystem* input = world().system<InputSystem>()) input->add_player_input(*this);
}

void PlayerInput::on_disable() {
    if (InputSystem* input = world().system<InputSystem>()) input->remove_player_input(*this);
}

void PlayerInput::deliver(const InputSystem& input) {
    const ActionMap* m = resolve_map(input, actions, map);  // fields may change at run time
    const InputAction* move_action = m ? m->find("Move") : nullptr;
    if (!move_action) return;
    const Vec2 value = input.action_value(*move_action);
    if (value == last_move_) return;
    // Recorded before the calls, so move() already gives the new value inside on_move. A receiver
    // enabled later hears nothing until the value changes again.
    last_move_ = value;
    // Copy the list: a receiver may add or remove components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object().components()) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.get();
        // Tested just before each call, since an earlier receiver may have removed or disabled
        // this one.
        if (!c || c == this || !c->is_active_and_enabled() || c->inert()) continue;
        if (auto* receiver = dynamic_cast<MoveActionReceiver*>(c))
            world().guard(*c, false, [&] { receiver->on_move(value); });
    }
}

}  // namespace horda
