#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda

// One-finger drag look with absolute angles: the angles at the touch's start plus the
// finger's total travel, scaled by the screen size (a full-height drag turns the pitch
// by 90 degrees, a full-width drag the yaw by 180). Only touch 0 counts.
class MoveCamera : public horda::Component {
public:
    void on_start() override;
    void on_update() override;

    float yaw() const { return xAngle; }
    float pitch() const { return yAngle; }
    static void register_type(horda::Registry& r);

private:
    horda::Vec3 firstpoint{0};
    horda::Vec3 secondpoint{0};
    float xAngle = 0;
    float yAngle = 0;
    float xAngTemp = 0;
    float yAngTemp = 0;
    horda::Ref<horda::SceneObject> playRot;
};
