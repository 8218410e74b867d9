#include "game/controls/AFPC_Cam.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "game/controls/TouchPad.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

using namespace horda;

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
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
        object().set_rotation(slerp(cameraOriginalRotation, cameraTargetRotation, std::clamp(dt / smoothTime, 0.0f, 1.0f)));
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
