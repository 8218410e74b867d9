#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/VirtualAxisFeeder.h"

namespace horda {
class Registry;
class OnScreenStick;
}  // namespace horda
class FixedTouchField;

// Feeds the character controller's virtual axes every frame: the on-screen stick into
// "Horizontal"/"Vertical", the look panel's movement (at the player's touch look speeds
// and invert Y, from the settings, slowed by an AsistenciaMira on the same object) into
// "Mouse X"/"Mouse Y". It feeds them before any per-frame step (a VirtualAxisFeeder), so a finger reaches the
// camera in the same frame whatever the order of objects in the level file.
//
// Level data: MoveJoystick (on-screen stick, null), TouchField (FixedTouchField, null).
class FPSControllerCustom : public horda::Component, public horda::VirtualAxisFeeder {
public:
    horda::Ref<horda::OnScreenStick> MoveJoystick;
    horda::Ref<FixedTouchField> TouchField;

    void on_enable() override;
    void on_disable() override;
    void feed_virtual_axes(horda::VirtualAxes& axes) override;
    static void register_type(horda::Registry& r);
};
