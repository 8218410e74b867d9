#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace horda {

class Registry;
class RectTransform;

// An on-screen joystick: the base rectangle on this object catches a finger, and the
// finger's offset from the base's centre, over `radius`, is the stick's value:
// horizontal and vertical in [-1, 1], held within the unit circle. The value follows
// the finger from the moment it goes down and snaps back to (0, 0) when it lifts (or
// the stick is hidden). One finger drives it at a time. The knob, when given, moves
// with the value from its rest place.
//
// Level data keys (defaults): "radius" 0 (half the base's width), "knob" null
class OnScreenStick : public Component, public PointerHandler {
public:
    static void register_type(Registry& r);

    float radius = 0;
    Ref<RectTransform> knob;

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    Vec2 value() const { return value_; }
    bool held() const { return held_; }
    // Radius in use, in the base's local units.
    float travel() const;

    void on_start() override;
    void on_disable() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;

    // The value for a point in the base's local space (circular clamp).
    Vec2 value_at(const Vec2& local) const;

private:
    void follow(const Vec2& screen);
    void release();
    void place_knob() const;

    Vec2 value_{0};
    bool held_ = false;
    int pointer_id_ = 0;
    Vec2 knob_rest_{0};
    bool knob_rest_known_ = false;
};

}  // namespace horda
