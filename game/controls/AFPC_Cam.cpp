#include "game/controls/AFPC_Cam.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "game/controls/TouchPad.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

using namespace horda;

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
    // Critically damped spring with angular frequency 2 / smooth_time, solved exactly over dt:
    // x(t) = target + (c + (v + w c) t) e^(-w t), v(t) = (v - w (v + w c) t) e^(-w t).
    const float w = 2.0f / std::max(smooth_time, 0.0001f);
    const float c = current - target;
    const float k = (velocity + w * c) * dt;
    const float decay = std::exp(-w * dt);
    float out = target + (c + k) * decay;
    velocity = (velocity - w * k) * decay;
    // A carried velocity may swing it past the target: stop there instead.
    if ((c > 0 && out < target) || (c < 0 && out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

void AFPC_Cam::on_start() { cameraOriginalRotation = object().rotation(); }

void AFPC_Cam::on_update() {
    if (std::abs(time().scale()) < FLT_MIN) return;
    if (cameraTouchPad) {
        const Vec2 p = cameraTouchPad->InputVector();
        if (!invertMouse) {
            xRotation -= p.y * ylookSenstivity;
            yRotation += p.x * xlookSenstivity;
        } else {
            xRotation += p.y * ylookSenstivity;
            yRotation -= p.x * xlookSenstivity;
        }
    }
    if (clampXRotation) xRotation = std::clamp(xRotation, minimumXRotation, maximumXRotation);
    const float dt = time().delta();
    if (smoothRotation) {
        currentxRotation = smooth_damp(currentxRotation, xRotation, xRotationV, smoothTime, dt);
        currentyRotation = smooth_damp(currentyRotation, yRotation, yRotationV, smoothTime, dt);
    } else {
        currentxRotation = xRotation;
        currentyRotation = yRotation;
    }
    if (useSlerpCam) {
        cameraOriginalRotation = object().rotation();
        cameraTargetRotation = quat_from_euler(Vec3(currentxRotation, currentyRotation, 0));
        // No smoothing time (0 or less in the level data): no easing, the rotation is the target.
        const float t = smoothTime > 0 ? std::clamp(dt / smoothTime, 0.0f, 1.0f) : 1.0f;
        object().set_rotation(slerp(cameraOriginalRotation, cameraTargetRotation, t));
    } else {
        object().set_rotation(quat_from_euler(Vec3(currentxRotation, currentyRotation, 0)));
    }
}

void AFPC_Cam::register_type(Registry& r) {
    r.component<AFPC_Cam>("AFPC_Cam")
        .field("xlookSenstivity", &AFPC_Cam::xlookSenstivity)
        .field("ylookSenstivity", &AFPC_Cam::ylookSenstivity)
        .field("clampXRotation", &AFPC_Cam::clampXRotation)
        .field("minimumXRotation", &AFPC_Cam::minimumXRotation)
        .field("maximumXRotation", &AFPC_Cam::maximumXRotation)
        .field("smoothRotation", &AFPC_Cam::smoothRotation)
        .field("invertMouse", &AFPC_Cam::invertMouse)
        .field("useSlerpCam", &AFPC_Cam::useSlerpCam)
        .field("smoothTime", &AFPC_Cam::smoothTime)
        .field("cameraTouchPad", &AFPC_Cam::cameraTouchPad);
}
