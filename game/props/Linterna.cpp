/*
 * Turns one Light on at start, refusing to begin without it, and afterwards inverts it on request.
 */
#include "game/props/Linterna.h"

#include "platform/core/Registry.h"
#include "platform/render/Light.h"

using namespace horda;

void Linterna::on_start() {
    if (!linterna) throw ComponentError("La linterna no tiene luz");
    linterna->set_enabled(true);
}

void Linterna::EncenderLinterna() {
    // The state is read from the light itself, so the toggle stays correct if other code has
    // switched it.
    if (Light* luz = linterna.get()) luz->set_enabled(!luz->enabled());
}

void Linterna::register_type(Registry& r) {
    r.component<Linterna>("Linterna")
        .field("linterna", &Linterna::linterna)
        .op("EncenderLinterna", &Linterna::EncenderLinterna);
}
