#include "game/controls/FPS_Camera.h"

#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"

using namespace horda;

void FPS_Camera::on_update() {
    Input& in = controls::input(world());
    h = horaizontalSpeed * in.axis("Mouse X");
    v = verticalSpeed * in.axis("Mouse Y");
    object().rotate(Vec3(0, h, 0));
    if (fps_camera) fps_camera->rotate(Vec3(-v, 0, 0));
    const float vertical = in.axis_raw("Vertical");
    const float horizontal = in.axis_raw("Horizontal");
    inputvector = Vec3(2 * horizontal, 0, 2 * vertical);
}

void FPS_Camera::on_move(Vec2 value) { inputvector = Vec3(value.x, 0, value.y); }

void FPS_Camera::register_type(Registry& r) {
    r.component<FPS_Camera>("FPS_Camera")
        .field("fps_camera", &FPS_Camera::fps_camera)
        .field("horaizontalSpeed", &FPS_Camera::horaizontalSpeed)
        .field("verticalSpeed", &FPS_Camera::verticalSpeed);
}
