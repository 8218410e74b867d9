#include "game/controls/TouchPad.h"

#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

using namespace horda;

void TouchPad::on_start() { _rect = object().get_component<RectTransform>(); }

void TouchPad::on_pointer_down(const UiPointerEvent&) { _isDragging = true; }

void TouchPad::on_pointer_up(const UiPointerEvent&) {
    _isDragging = false;
    inputVector = Vec2(0);
}

void TouchPad::on_update() {
    if (!_isDragging || !_rect) return;
    Input& in = controls::input(world());
    for (const Touch& t : in.touches()) {
        if (!rectangle_contains_screen_point(*_rect, t.position)) continue;
        if (t.phase == TouchPhase::Moved) {
            const float len = glm::length(t.delta);
            inputVector = len > 0.00001f ? t.delta / len : Vec2(0);
        } else if (t.phase == TouchPhase::Stationary || t.phase == TouchPhase::Ended) {
            inputVector = Vec2(0);
        }
    }
}

void TouchPad::register_type(Registry& r) { r.component<TouchPad>("TouchPad"); }
