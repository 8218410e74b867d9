/*
 * Rotates the object from the first touch's total travel. Began saves the start point and the
 * current angles, and each Moved frame recomputes both angles from them, so rounding doesn't build
 * up along the drag.
 */
#include "game/controls/MoveCamera.h"

#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"

using namespace horda;

namespace {
// Adds or removes a single turn: -30 becomes 330, while exactly 360 stays.
float wrap(float a) {
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    return a;
}
}  // namespace

void MoveCamera::on_start() {
    firstpoint = secondpoint = Vec3(0);
    playRot = world().find("Player");
    xAngle = yAngle = 0;
    object().set_rotation(quat_from_euler(Vec3(0)));
}

void MoveCamera::on_update() {
    Input& in = controls::input(world());
    if (in.touch_count() == 0) return;
    const Touch& t = in.touch(0);
    if (t.phase == TouchPhase::Began) {
        firstpoint = Vec3(t.position, 0);
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    }
    if (t.phase != TouchPhase::Moved) return;
    secondpoint = Vec3(t.position, 0);
    const float width = static_cast<float>(in.screen_width());
    const float height = static_cast<float>(in.screen_height());
    // On a screen 1000 high, a drag of +200 from pitch 0 gives -18, stored as 342.
    yAngle = wrap(yAngTemp + (secondpoint.y - firstpoint.y) * -90.0f / height);
    float d = (secondpoint.x - firstpoint.x) * 180.0f / width;
    // Between 90 and 270 the view is upside down, so the yaw is reversed to keep following the
    // finger.
    if (yAngle > 90 && yAngle < 270) d = -d;
    xAngle = wrap(xAngTemp + d);
    object().set_rotation(quat_from_euler(Vec3(yAngle, xAngle, 0)));
}

void MoveCamera::register_type(Registry& r) { r.component<MoveCamera>("MoveCamera"); }
