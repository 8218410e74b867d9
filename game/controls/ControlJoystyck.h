#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace horda {
class Registry;
class Canvas;
}  // namespace horda

// The game's on-screen stick: a knob dragged by one finger inside a square of half-side
// Radio around its rest position; each axis is clamped on its own, so a diagonal drag
// can reach (±1, ±1). Sits on the knob, whose parent is expected at the rest position.
//
// Level data: Padre (canvas, null), Radio (float, 0; must be > 0, else the stick raises an
// error before its first frame and stays inert at (0, 0)).
class ControlJoystyck : public horda::Component, public horda::PointerHandler {
public:
    horda::Ref<horda::Canvas> Padre;
    float Radio = 0;

    float Horizontal() const { return Axis.x; }
    float Vertical() const { return Axis.y; }
    horda::Vec2 axis() const { return Axis; }
    bool IsMoving() const;

    void on_start() override;
    void on_drag(const horda::UiPointerEvent& e) override;
    void on_end_drag(const horda::UiPointerEvent& e) override;

    static void register_type(horda::Registry& r);

private:
    horda::Vec3 PosicionInicial{0};
    horda::Vec2 Axis{0};
};
