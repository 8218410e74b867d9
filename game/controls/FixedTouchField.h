#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace horda {
class Registry;
}

// The look panel: while a finger (or the mouse) presses it, TouchDist is how far that
// pointer moved since the previous frame, in screen pixels.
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

    static void register_type(horda::Registry& r);

protected:
    int PointerId = 0;
};
