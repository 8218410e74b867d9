/*
 * Turns a camera by dragging: on_start reads its current angles into rotX and rotY, and each frame
 * a moving touch adds to them and writes the whole rotation back. The stored angles, not the
 * camera's, are the reference after the start.
 */
#include "game/controls/Swiper.h"

#include <algorithm>

#include "game/controls/InputAccess.h"
#include "platform/core/Registry.h"

using namespace horda;

void Swiper::on_start() {
    const Vec3 e = cam ? cam->euler_angles() : Vec3(0);
    // Angles read back lie in [0, 360); a camera tilted up by 10 degrees reads 350, which
    // the ±45 clamp would turn into 45. Take the same angle in (-180, 180].
    rotX = e.x > 180 ? e.x - 360 : e.x;
    rotY = e.y;
    origrot = e;
}

void Swiper::FixeUpdate() {
    Input& in = controls::input(world());
    const float dt = time().delta();
    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began: iniTouch = t; break;
            case TouchPhase::Moved:
                // The offset from the start point acts as a speed: 100 pixels to the right with dt
                // 0.02, rotspeed 0.5 and dir -1 add 1 degree of yaw this frame.
                rotX -= (iniTouch.position.y - t.position.y) * dt * rotspeed * dir;
                rotY += (iniTouch.position.x - t.position.x) * dt * rotspeed * dir;
                rotX = std::clamp(rotX, -kLimitePitch, kLimitePitch);
                if (cam) cam->set_rotation(quat_from_euler(Vec3(rotX, rotY, 0)));
                log("estoy aqui");
                break;
            case TouchPhase::Ended: iniTouch = Touch{0, Vec2(0), Vec2(0), TouchPhase::Began}; break;
            default: break;
        }
    }
}

void Swiper::register_type(Registry& r) {
    r.component<Swiper>("Swiper")
        .field("cam", &Swiper::cam)
        .field("rotspeed", &Swiper::rotspeed)
        .field("dir", &Swiper::dir);
}
