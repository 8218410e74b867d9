/*
 * Gives a button a registered operation that requests the scene "Nivel2" directly, without
 * progress display.
 */
#include "game/flow/ControladorEscenas.h"

#include "platform/core/World.h"

void ControladorEscenas::Nivel2() { world().request_load("Nivel2"); }

void ControladorEscenas::register_type(horda::Registry& r) {
    r.component<ControladorEscenas>("ControladorEscenas").op("Nivel2", &ControladorEscenas::Nivel2);
}
