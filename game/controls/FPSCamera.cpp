/*
 * Walks and turns a player from the pointer, the keys and an on-screen stick, all in one per-frame
 * step. The look comes first, so the moves that follow already use the new heading. Key steps and
 * the stick's step are separate translations that add up, and opposite keys cancel out.
 */
#include "game/controls/FPSCamera.h"

#include "game/controls/ControlJoystyck.h"
#include "game/controls/InputAccess.h"
#include "game/controls/PointerLook.h"
#include "platform/core/Registry.h"

using namespace horda;

void FPSCamera::on_update() {
    Input& in = controls::input(world());
    const Vec2 paso = controls::pointer_look(in, object(), FPS_Camera.get(), horizontalSpeed, verticalSpeed);
    hmouse = paso.x;
    vmouse = paso.y;
    if (in.key_held("w")) object().translate(Vec3(0, 0, kPaso));
    if (in.key_held("s")) object().translate(Vec3(0, 0, -kPaso));
    if (in.key_held("a")) object().translate(Vec3(-kPaso, 0, 0));
    if (in.key_held("d")) object().translate(Vec3(kPaso, 0, 0));
    // Scaled by frame time, unlike the keys: half deflection at speed 3 over a 0.1 s frame moves
    // 0.15 units.
    if (S1) {
        // Along the object's own axes, like the keys: the stick walks where the player faces.
        const Vec3 avance = Vec3(S1->Horizontal(), 0, S1->Vertical()) * (time().delta() * velocidad);
        if (avance != Vec3(0)) object().translate(avance);
    }
}

void FPSCamera::register_type(Registry& r) {
    r.component<FPSCamera>("FPSCamera")
        .field("FPS_Camera", &FPSCamera::FPS_Camera)
        .field("horizontalSpeed", &FPSCamera::horizontalSpeed)
        .field("verticalSpeed", &FPSCamera::verticalSpeed)
        .field("velocidad", &FPSCamera::velocidad)
        .field("S1", &FPSCamera::S1);
}
