#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class OnScreenStick;
}  // namespace horda
class FixedTouchField;

// Feeds the character controller's virtual axes every frame: the on-screen stick into
// "Horizontal"/"Vertical", the look panel's movement into "Mouse X"/"Mouse Y".
//
// Level data: MoveJoystick (on-screen stick, null), TouchField (FixedTouchField, null).
class FPSControllerCustom : public horda::Component {
public:
    horda::Ref<horda::OnScreenStick> MoveJoystick;
    horda::Ref<FixedTouchField> TouchField;

    void on_update() override;
    static void register_type(horda::Registry& r);
};
