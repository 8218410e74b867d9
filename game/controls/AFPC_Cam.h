#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
}
class TouchPad;

// Turns this object by a fixed number of degrees per frame in the touch pad's direction,
// optionally clamps the pitch, and smooths the result. Frozen at time scale 0.
//
// Level data: xlookSenstivity (3), ylookSenstivity (3), clampXRotation (true),
//   minimumXRotation (-90), maximumXRotation (90), smoothRotation (true), invertMouse (false),
//   useSlerpCam (true), smoothTime (0.1), cameraTouchPad (TouchPad, null).
class AFPC_Cam : public horda::Component {
public:
    float xlookSenstivity = 3;
    float ylookSenstivity = 3;
    bool clampXRotation = true;
    float minimumXRotation = -90;
    float maximumXRotation = 90;
    bool smoothRotation = true;
    bool invertMouse = false;
    bool useSlerpCam = true;
    float smoothTime = 0.1f;
    horda::Ref<TouchPad> cameraTouchPad;

    void on_start() override;
    void on_update() override;
    float target_pitch() const { return xRotation; }
    float target_yaw() const { return yRotation; }
    static void register_type(horda::Registry& r);

private:
    float currentxRotation = 0;
    float currentyRotation = 0;
    horda::Vec3 jumpbobv{0};
    horda::Vec3 climbBobV{0};
    float xRotation = 0;
    float xRotationV = 0;
    float yRotation = 0;
    float yRotationV = 0;
    horda::Quat cameraOriginalRotation{1, 0, 0, 0};
    horda::Quat cameraTargetRotation{1, 0, 0, 0};
};

// Critically damped smoothing toward `target` with smoothing time `smooth_time`, advancing
// `velocity`, over `dt` seconds (no speed limit).
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt);
