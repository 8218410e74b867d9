#include "game/controls/FixedTouchField.h"

#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"

using namespace horda;

void FixedTouchField::on_pointer_down(const UiPointerEvent& e) {
    Pressed = true;
    PointerId = e.pointer_id;
    PointerOld = e.position;
}

void FixedTouchField::on_pointer_up(const UiPointerEvent&) { Pressed = false; }

void FixedTouchField::on_update() {
    if (!Pressed) {
        TouchDist = Vec2(0);
        return;
    }
    if (!encender) return;
    Input& in = controls::input(world());
    if (PointerId >= 0 && PointerId < in.touch_count()) {
        const Vec2 p = in.touch(PointerId).position;
        TouchDist = p - PointerOld;
        PointerOld = p;
        log("este es el touch");
    } else {
        const Vec2 m = in.mouse_position();
        TouchDist = m - PointerOld;
        PointerOld = m;
        log("este es el mause");
    }
}

void FixedTouchField::register_type(Registry& r) {
    r.component<FixedTouchField>("FixedTouchField")
        .field("TouchDist", &FixedTouchField::TouchDist)
        .field("PointerOld", &FixedTouchField::PointerOld)
        .field("encender", &FixedTouchField::encender)
        .field("Pressed", &FixedTouchField::Pressed)
        .op("PresionON", &FixedTouchField::PresionON)
        .op("PresionOFF", &FixedTouchField::PresionOFF);
}
