#include "game/controls/CamerShake.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

using namespace horda;

Routine CamerShake::shake() {
    // Held by handle: the routine runs on the caller's component and may outlive this one.
    Ref<CamerShake> self(this);
    World& w = world();
    const Vec3 inicio = object().local_position();
    float elapsed = 0;
    while (self && elapsed < self->duration) {
        const float rx = w.random().range_float(-1, 1);
        const float ry = w.random().range_float(-1, 1);
        self->object().set_local_position(Vec3(rx * self->magnitude, ry * self->magnitude, inicio.z));
        elapsed += w.time().delta();
        co_await next_frame();
        // Paused (time scale 0): the shake stands still with the game instead of jittering
        // on frame after frame with no game time passing.
        if (w.time().scale() == 0) co_await wait_until([&w] { return w.time().scale() != 0; });
    }
    if (self) self->object().set_local_position(inicio);
}

void CamerShake::register_type(Registry& r) {
    r.component<CamerShake>("CamerShake")
        .field("duration", &CamerShake::duration)
        .field("magnitude", &CamerShake::magnitude)
        .op("Sacudir", &CamerShake::Sacudir);
}
