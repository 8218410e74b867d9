/*
 * Measures how far the pressing pointer travels between samples. A press stores the pointer's id
 * and starting point; sample() then takes the difference and moves the reference up to the current
 * point. The sampled_ flag lets an early caller and the per-frame step share one measurement per
 * frame.
 */
#include "game/controls/FixedTouchField.h"

#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"

using namespace horda;

void FixedTouchField::on_pointer_down(const UiPointerEvent& e) {
    if (Pressed) return;  // another finger is looking
    Pressed = true;
    PointerId = e.pointer_id;
    PointerOld = e.position;
}

void FixedTouchField::on_pointer_up(const UiPointerEvent& e) {
    if (Pressed && e.pointer_id == PointerId) Pressed = false;
}

void FixedTouchField::on_update() {
    // Clearing the flag after the check reopens sampling for the next frame, whether the sample
    // was taken here or earlier.
    if (!sampled_) sample();
    sampled_ = false;
}

void FixedTouchField::sample() {
    if (sampled_) return;
    sampled_ = true;
    // After a release the next sample zeroes the movement, so the last drag step isn't repeated.
    if (!Pressed) {
        TouchDist = Vec2(0);
        return;
    }
    if (!encender) return;
    Input& in = controls::input(world());
    if (PointerId < 0) {
        const Vec2 m = in.mouse_position();
        TouchDist = m - PointerOld;
        PointerOld = m;
        log("este es el mause");
        return;
    }
    for (const Touch& t : in.touches()) {
        if (t.id != PointerId) continue;
        // The reference follows the finger: x going from 100 to 112 to 115 gives 12, then 3.
        TouchDist = t.position - PointerOld;
        PointerOld = t.position;
        log("este es el touch");
        return;
    }
    // The finger is gone without a release reaching the panel (cancelled): the drag ends.
    Pressed = false;
    TouchDist = Vec2(0);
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
