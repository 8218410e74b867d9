#include "game/controls/TouchPad.h"

#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

using namespace horda;

void TouchPad::on_start() { _rect = object().get_component<RectTransform>(); }

void TouchPad::on_pointer_down(const UiPointerEvent& e) {
    if (_isDragging) return;  // another finger drives the pad
    _isDragging = true;
    pointerId = e.pointer_id;
}

void TouchPad::on_pointer_up(const UiPointerEvent& e) {
    if (!_isDragging || e.pointer_id != pointerId) return;
    _isDragging = false;
    inputVector = Vec2(0);
}

void TouchPad::on_update() {
    if (!_isDragging || !_rect) return;
    Input& in = controls::input(world());
    // Only the finger that pressed the pad drives it, and only while it is inside: one
    // that slides out (or is gone) turns nothing until it comes back.
    inputVector = Vec2(0);
    for (const Touch& t : in.touches()) {
        if (t.id != pointerId || !rectangle_contains_screen_point(*_rect, t.position)) continue;
        if (t.phase == TouchPhase::Moved) {
            const float len = glm::length(t.delta);
            inputVector = len > 0.00001f ? t.delta / len : Vec2(0);
        }
    }
}

void TouchPad::register_type(Registry& r) { r.component<TouchPad>("TouchPad"); }
