/*
 * Turns a finger's drag into a stick value, with the knob's rest position as the shared reference.
 * on_start must record that position before the first drag, because on_drag measures from it and
 * on_end_drag returns the knob to it. Each drag event yields one clamped offset that sets both
 * Axis and the knob's place, so the value read always matches what is drawn.
 */
#include "game/controls/ControlJoystyck.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace horda;

bool ControlJoystyck::IsMoving() const {
    const float sq = Axis.x * Axis.x + Axis.y * Axis.y;
    return !(sq < 9.99999944e-11f);  // NaN counts as moving
}

void ControlJoystyck::on_start() {
    // The value is the offset over Radio: 0 or less would give no value or a reversed square.
    if (!(Radio > 0)) throw ComponentError("El Radio del joystick debe ser mayor que 0");
    PosicionInicial = object().position();
}

void ControlJoystyck::on_drag(const UiPointerEvent& e) {
    // Screen point -> the canvas's local plane -> world space.
    Vec2 local(0);
    Vec3 world(e.position, 0);
    // Without a canvas, or one lacking a RectTransform, the screen point itself serves as the
    // world position.
    if (Padre) {
        if (auto* rect = Padre->object().get_component<RectTransform>()) {
            screen_point_to_local_point_in_rectangle(*rect, e.position, local);
            world = Padre->object().transform_point(Vec3(local, 0));
        }
    }
    const float dx = std::clamp(world.x - PosicionInicial.x, -Radio, Radio);
    const float dy = std::clamp(world.y - PosicionInicial.y, -Radio, Radio);
    // With Radio 50, a point 80 right of and 20 below rest gives dx 50, dy -20 and Axis (1, -0.4).
    Axis = Vec2(dx / Radio, dy / Radio);
    object().set_local_position(Vec3(dx, dy, 0));
}

void ControlJoystyck::on_end_drag(const UiPointerEvent&) {
    object().set_position(PosicionInicial);
    Axis = Vec2(0);
}

void ControlJoystyck::register_type(Registry& r) {
    r.component<ControlJoystyck>("ControlJoystyck")
        .field("Padre", &ControlJoystyck::Padre)
        .field("Radio", &ControlJoystyck::Radio);
}
