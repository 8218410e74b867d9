/*
 * Feeds the on-screen controls into the input system's virtual axes, registered as a feeder only
 * while enabled. The stick is written as it reads; the look drag is first scaled by the player's
 * settings and the aim assist's factor.
 */
#include "game/controls/FPSControllerCustom.h"

#include "game/controls/AsistenciaMira.h"
#include "game/controls/FixedTouchField.h"
#include "game/controls/InputAccess.h"
#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Registry.h"
#include "platform/ui/OnScreenStick.h"

using namespace horda;

void FPSControllerCustom::on_enable() {
    if (auto* sys = world().system<InputSystem>()) sys->add_feeder(*this, *this);
}

void FPSControllerCustom::on_disable() {
    if (auto* sys = world().system<InputSystem>()) sys->remove_feeder(*this);
}

void FPSControllerCustom::feed_virtual_axes(VirtualAxes& axes) {
    axes.set("Horizontal", MoveJoystick ? MoveJoystick->horizontal() : 0.0f);
    axes.set("Vertical", MoveJoystick ? MoveJoystick->vertical() : 0.0f);
    // Sampled before TouchDist is read, so the drag below comes from this call's sample.
    if (FixedTouchField* field = TouchField.get(); field && field->is_active_and_enabled()) field->sample();
    const Vec2 drag = TouchField ? TouchField->TouchDist : Vec2(0);
    // The player's touch look speeds and invert Y.
    const Ajustes& a = AlmacenAjustes::of(world()).ajustes();
    // A missing or disabled assist leaves the look at full speed.
    const AsistenciaMira* asistencia = object().get_component<AsistenciaMira>();
    const float frenado =
        asistencia && asistencia->is_active_and_enabled() ? asistencia->factor_toque() : 1.0f;
    axes.set("Mouse X", drag.x * a.toque_x * frenado);
    // With a drag of 10, toque_y 0.5, factor 0.5 and inverted Y, the axis gets -2.5.
    axes.set("Mouse Y", drag.y * a.toque_y * frenado * (a.invertir_y ? -1.0f : 1.0f));
}

void FPSControllerCustom::register_type(Registry& r) {
    r.component<FPSControllerCustom>("FPSControllerCustom")
        .field("MoveJoystick", &FPSControllerCustom::MoveJoystick)
        .field("TouchField", &FPSControllerCustom::TouchField);
}
