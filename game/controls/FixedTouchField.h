#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace horda {
class Input;
class Registry;
}  // namespace horda

// The look panel: while a finger (or the mouse) presses it, TouchDist is how far that
// pointer moved since the previous frame, in screen pixels.
//
// The finger is followed by its id, wherever it stands in the touch list: lifting another
// finger (the walk thumb, a tap on a button) never moves the reference, and only the
// finger that pressed the panel ends the drag when it lifts. While one finger looks, a
// second one landing on the panel is ignored. A mouse press (negative id) is measured
// against the mouse position.
//
// Level data: encender (true).
class FixedTouchField : public horda::Component, public horda::PointerHandler {
public:
    horda::Vec2 TouchDist{0};
    horda::Vec2 PointerOld{0};
    bool encender = true;
    bool Pressed = false;

    void on_update() override;
    void on_pointer_down(const horda::UiPointerEvent& e) override;
    void on_pointer_up(const horda::UiPointerEvent& e) override;
    void PresionON() { encender = true; }
    void PresionOFF() { encender = false; }
    int pointer_id() const { return PointerId; }

    // Measures this frame's movement (once a frame): FPSControllerCustom calls it before
    // any per-frame step; without it, the field's own per-frame step does.
    void sample();

    static void register_type(horda::Registry& r);

protected:
    int PointerId = 0;

private:
    bool sampled_ = false;  // sample() ran since the last per-frame step
};
