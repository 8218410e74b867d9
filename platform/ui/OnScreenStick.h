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
// Floating: the rectangle on this object is the stick's whole zone (say the left part of
// the screen) and the stick's centre is where the finger lands, kept far enough inside the
// zone for the ring to show whole; the ring (`base`, a child of this object) and the knob
// move there while the finger is down and go back to their rest place when it lifts.
//
// Level data keys (defaults): "radius" 0 (half the base's width, or the zone's when no
//   base), "knob" null, "floating" false, "base" null (the visible ring, floating only)
class OnScreenStick : public Component, public PointerHandler {
public:
    static void register_type(Registry& r);

    float radius = 0;
    Ref<RectTransform> knob;
    bool floating = false;
    Ref<RectTransform> base;

    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    Vec2 value() const { return value_; }
    bool held() const { return held_; }
    // Radius in use, in the base's local units.
    float travel() const;

    void on_start() override;
    void on_disable() override;
    void on_pointer_down(const UiPointerEvent& e) override;
    void on_drag(const UiPointerEvent& e) override;
    void on_pointer_up(const UiPointerEvent& e) override;

    // The value for a point in the base's local space (circular clamp).
    Vec2 value_at(const Vec2& local) const;

    // Lets go: the value is 0 and the ring and knob go back to their rest places.
    void release();
    // The ring and the knob were moved (a HUD layout change; call release() before moving
    // them): takes their present places as the rest places.
    void take_rest_from_layout();

private:
    void follow(const Vec2& screen);
    void place_knob() const;

    // The centre of the ring at rest, in this object's local space.
    Vec2 rest_centre() const;
    void place(const RectTransform* rt, const Vec2& rest, const Vec2& offset) const;

    Vec2 value_{0};
    bool held_ = false;
    int pointer_id_ = 0;
    Vec2 knob_rest_{0};
    Vec2 base_rest_{0};
    bool rest_known_ = false;
    Vec2 shift_{0};  // floating: how far the centre moved from its rest place (local units)
};

}  // namespace horda
