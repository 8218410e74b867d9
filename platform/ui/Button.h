#pragma once
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace horda {

class Graphic;
class Registry;

// A pressable control. A tap (pointer down and up over it) calls its click bindings,
// in order, each with its argument, while the button is active and interactable.
// Held controls use the press and release bindings: press when the first pointer goes
// down on it, release when the last one lets go, also when that finger is canceled,
// the app is paused, or the button is hidden, disabled or made not interactable while
// held, so every press gets its release.
// Its looks tint the target graphic (normal, pressed while held, disabled while not
// interactable).
//
// Level data keys (defaults): "interactable" true, "normal_color" [1, 1, 1, 1],
//   "pressed_color" [0.78, 0.78, 0.78, 1], "disabled_color" [0.78, 0.78, 0.78, 0.5],
//   "target_graphic" null (the Graphic on the button's own object), "on_click" []
//   (bindings: {"target": PATH, "component": TYPE, "op": NAME, "arg": VALUE}),
//   "on_press" [], "on_release" [] (bindings, likewise)
class Button : public Component, public PointerHandler {
public:
    static void register_type(Registry& r);

    bool interactable = true;
    Color normal_color{1, 1, 1, 1};
    Color pressed_color{0.78f, 0.78f, 0.78f, 1};
    Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> target_graphic;
    std::vector<Binding> on_click;
    std::vector<Binding> on_press;
    std::vector<Binding> on_release;

    // Calls the click bindings as a tap would; false (and nothing called) when the
    // button is not active in the hierarchy, disabled or not interactable.
    bool click();
    // The operation "click" (bindings and the console's `call`): click() without a result.
    void perform_click() { click(); }
    bool can_click() const;
    bool pressed() const { return !pressing_pointers_.empty(); }
    // Tints the target graphic for the current state (the UI does it every frame).
    void apply_look() const;
    Graphic* graphic() const;

    void on_pointer_down(const UiPointerEvent& e) override;
    void on_pointer_up(const UiPointerEvent& e) override;
    void on_pointer_click(const UiPointerEvent& e) override;
    void on_disable() override;
    void on_update() override;

private:
    // Lets go of every pointer; the release bindings run when it was held.
    void release_all();
    static void call(const std::vector<Binding>& bindings);

    std::vector<int> pressing_pointers_;
    // The pointer just released after a press the button took (its click may follow).
    int released_pointer_ = 0;
    bool release_pending_click_ = false;
};

}  // namespace horda
