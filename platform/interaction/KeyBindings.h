#pragma once
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {

class Registry;
class SceneObject;

// One entry of a key map: a key, a mouse button, a wheel direction or a game action (the
// controls the player bound to it, InputSystem::action_controls), and what its going
// down and coming up call.
struct KeyBinding {
    enum class Source { Key, MouseButton, Wheel, Action };
    Source source = Source::Key;
    std::string key;       // Source::Key: a key name as Input knows it ("r", "escape", "1")
    std::string action;    // Source::Action: the action's name ("recargar")
    int mouse_button = 0;  // Source::MouseButton: 0 left, 1 right, 2 middle
    int wheel = 0;         // Source::Wheel: +1 up, -1 down
    std::vector<Binding> on_down;
    std::vector<Binding> on_up;
    std::string describe() const;
};

template <>
struct FieldTraits<KeyBinding> {
    static std::string type_name() { return "key binding {key, mouse, wheel or action; on_down, on_up}"; }
    static void read(const Json& j, KeyBinding& v, LoadContext& ctx);
    static std::string text(const KeyBinding& v) { return v.describe(); }
};

// Desktop keys, mouse buttons and wheel bound to component operations, on edges: an
// entry's "on_down" bindings run on the frame its key or button goes down, its "on_up"
// bindings on the frame it comes up. A wheel step up or down runs both at once.
// A mouse press that lands on a UI element (a button, a stick, a look panel) belongs
// to the UI and runs nothing here, unless the element is one of `ui_pass_through` (or
// inside one). Every down that ran gets its up: also when the component is disabled,
// and when the app loses focus (the input then releases everything).
// A press on the frame the component was enabled is not taken (the press that showed
// it, say, must not also act on it).
//
// An action entry goes down when any of its controls goes down and up when none is held
// any more; a mouse button among them obeys the UI rule above.
//
// Level data keys (defaults): "entries" [] (each {"key": NAME} or {"mouse": 0|1|2} or
//   {"wheel": "up"|"down"} or {"action": NAME}, with "on_down" [] and "on_up" [] bindings, as a Button's
//   "on_click"), "ignore_when_frozen" false (true: no downs are taken in a frame whose
//   game time stands still, as in a pause; ups still run), "ui_pass_through" [] (objects).
class KeyBindings : public Component {
public:
    static void register_type(Registry& r);

    std::vector<KeyBinding> entries;
    bool ignore_when_frozen = false;
    std::vector<Ref<SceneObject>> ui_pass_through;

    void on_enable() override;
    void on_disable() override;
    void on_update() override;

    // Whether the entry at `index` went down and has not come up yet.
    bool held(size_t index) const { return index < held_.size() && held_[index]; }

private:
    bool press_belongs_to_ui(int button) const;
    // Whether an action's control went down (and not onto the UI), and whether none is held.
    void action_edges(const KeyBinding& e, bool& went_down, bool& is_up) const;
    static void call(const std::vector<Binding>& bindings);

    std::vector<bool> held_;
    long long enabled_frame_ = -1;
};

}  // namespace horda
