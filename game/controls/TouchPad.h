#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace horda {
class Registry;
class RectTransform;
}  // namespace horda

// A look pad: while pressed, the unit direction in which the finger that pressed it moved
// this frame, or zero when the finger rests. The finger counts only while it is inside the
// pad: sliding out ends the turn (it resumes if the finger comes back), and the direction
// is cleared on release, so a lifted finger never keeps the camera turning.
class TouchPad : public horda::Component, public horda::PointerHandler {
public:
    horda::Vec2 InputVector() const { return inputVector; }

    void on_start() override;
    void on_update() override;
    void on_pointer_down(const horda::UiPointerEvent& e) override;
    void on_pointer_up(const horda::UiPointerEvent& e) override;
    static void register_type(horda::Registry& r);

private:
    horda::Vec2 inputVector{0};
    bool _isDragging = false;
    int pointerId = 0;  // the finger that pressed the pad
    horda::Ref<horda::RectTransform> _rect;
};
