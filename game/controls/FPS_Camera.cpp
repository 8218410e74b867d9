/*
 * Applies the shared pointer look each frame, then stores the movement input for whoever asks
 * through input_vector(). on_update and on_move write the same vector, so the later call wins.
 */
#include "game/controls/FPS_Camera.h"

#include "game/controls/InputAccess.h"
#include "game/controls/PointerLook.h"
#include "platform/core/Registry.h"

using namespace horda;

void FPS_Camera::on_update() {
    Input& in = controls::input(world());
    const Vec2 paso = controls::pointer_look(in, object(), fps_camera.get(), horaizontalSpeed, verticalSpeed);
    h = paso.x;
    v = paso.y;
    const float vertical = in.axis_raw("Vertical");
    const float horizontal = in.axis_raw("Horizontal");
    // Raw axes are doubled here, so a full push reads 2, while on_move stores its value unscaled.
    inputvector = Vec3(2 * horizontal, 0, 2 * vertical);
}

void FPS_Camera::on_move(Vec2 value) { inputvector = Vec3(value.x, 0, value.y); }

void FPS_Camera::register_type(Registry& r) {
    r.component<FPS_Camera>("FPS_Camera")
        .field("fps_camera", &FPS_Camera::fps_camera)
        .field("horaizontalSpeed", &FPS_Camera::horaizontalSpeed)
        .field("verticalSpeed", &FPS_Camera::verticalSpeed);
}
