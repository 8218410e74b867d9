#include "game/controls/FPSControllerCustom.h"

#include "game/controls/FixedTouchField.h"
#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"
#include "platform/ui/OnScreenStick.h"

using namespace horda;

void FPSControllerCustom::on_update() {
    VirtualAxes& axes = controls::virtual_axes(world());
    axes.set("Horizontal", MoveJoystick ? MoveJoystick->horizontal() : 0.0f);
    axes.set("Vertical", MoveJoystick ? MoveJoystick->vertical() : 0.0f);
    axes.set("Mouse X", TouchField ? TouchField->TouchDist.x : 0.0f);
    axes.set("Mouse Y", TouchField ? TouchField->TouchDist.y : 0.0f);
}

void FPSControllerCustom::register_type(Registry& r) {
    r.component<FPSControllerCustom>("FPSControllerCustom")
        .field("MoveJoystick", &FPSControllerCustom::MoveJoystick)
        .field("TouchField", &FPSControllerCustom::TouchField);
}
