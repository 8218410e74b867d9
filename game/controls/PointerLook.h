#pragma once
// The pointer look shared by the look-and-move controllers.
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace controls {

// Turns `body` about its vertical axis by yaw_speed × "Mouse X" and `camera` (when set)
// about its horizontal axis by −pitch_speed × "Mouse Y", so moving the pointer up tilts
// the view up; no pitch limit. Returns this frame's (yaw, pitch) steps.
inline horda::Vec2 pointer_look(horda::Input& in, horda::SceneObject& body, horda::SceneObject* camera,
                                float yaw_speed, float pitch_speed) {
    const horda::Vec2 step(yaw_speed * in.axis("Mouse X"), pitch_speed * in.axis("Mouse Y"));
    body.rotate(horda::Vec3(0, step.x, 0));
    if (camera) camera->rotate(horda::Vec3(-step.y, 0, 0));
    return step;
}

}  // namespace controls
