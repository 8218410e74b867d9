/*
 * Turns pointer events into press, release and click bindings, and tints the target graphic to
 * match. The pointers holding the button are kept in a list: the first one in runs on_press, the
 * last one out runs on_release. The up event must come before the click event, since it records
 * which pointer may click. Disabling the button, or clearing interactable while it is held, ends
 * the press through release_all.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace horda {

void Button::register_type(Registry& r) {
    r.component<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("normal_color", &Button::normal_color)
        .field("pressed_color", &Button::pressed_color)
        .field("disabled_color", &Button::disabled_color)
        .field("target_graphic", &Button::target_graphic)
        .field("on_click", &Button::on_click)
        .field("on_press", &Button::on_press)
        .field("on_release", &Button::on_release)
        .op("click", &Button::perform_click);
}

bool Button::can_click() const { return interactable && is_active_and_enabled() && !inert(); }

bool Button::click() {
    if (!can_click()) return false;
    call(on_click);
    return true;
}

void Button::call(const std::vector<Binding>& bindings) {
    // A copy: a binding may change the list (or hide the button) while it runs.
    const std::vector<Binding> copy = bindings;  // NOLINT(performance-unnecessary-copy-initialization)
    for (const Binding& b : copy) b.invoke();
}

void Button::release_all() {
    // Read before the list is cleared; the bindings run last, so one that leads back here finds
    // nothing held and on_release does not run twice.
    const bool was_pressed = pressed();
    pressing_pointers_.clear();
    release_pending_click_ = false;
    if (was_pressed) call(on_release);
}

Graphic* Button::graphic() const {
    if (Graphic* g = target_graphic.get()) return g;
    return object().get_component<Graphic>();
}

void Button::apply_look() const {
    Graphic* g = graphic();
    if (!g) return;
    if (!interactable) g->set_tint(disabled_color);
    else if (pressed()) g->set_tint(pressed_color);
    else g->set_tint(normal_color);
}

void Button::on_pointer_down(const UiPointerEvent& e) {
    if (!interactable) return;
    if (std::find(pressing_pointers_.begin(), pressing_pointers_.end(), e.pointer_id) !=
        pressing_pointers_.end())
        return;
    pressing_pointers_.push_back(e.pointer_id);
    // With pointers 3 then 5 down, only 3 runs on_press; lifting 3 leaves 5 holding, and
    // on_release waits for 5.
    if (pressing_pointers_.size() == 1) call(on_press);
}

void Button::on_pointer_up(const UiPointerEvent& e) {
    // Nothing is erased for a pointer the button never took or already let go in release_all, so
    // its up event runs no on_release and allows no click.
    release_pending_click_ = std::erase(pressing_pointers_, e.pointer_id) > 0;
    released_pointer_ = e.pointer_id;
    if (release_pending_click_ && pressing_pointers_.empty()) call(on_release);
}

void Button::on_pointer_click(const UiPointerEvent& e) {
    // A press that began while the button was disabled does not click on release.
    if (!release_pending_click_ || released_pointer_ != e.pointer_id) return;
    release_pending_click_ = false;
    click();
}

void Button::on_disable() { release_all(); }

void Button::on_update() {
    // Made not interactable while held: it lets go now, as if the finger had lifted.
    if (!interactable && pressed()) release_all();
}

}  // namespace horda
