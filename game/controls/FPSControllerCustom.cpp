#include "game/controls/FPSControllerCustom.h"

#include "game/controls/FixedTouchField.h"
#include "game/controls/InputAccess.h"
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
    if (FixedTouchField* field = TouchField.get(); field && field->is_active_and_enabled()) field->sample();
    axes.set("Mouse X", TouchField ? TouchField->TouchDist.x : 0.0f);
    axes.set("Mouse Y", TouchField ? TouchField->TouchDist.y : 0.0f);
}

void FPSControllerCustom::register_type(Registry& r) {
    r.component<FPSControllerCustom>("FPSControllerCustom")
        .field("MoveJoystick", &FPSControllerCustom::MoveJoystick)
        .field("TouchField", &FPSControllerCustom::TouchField);
}
