/*
 * Provides a component whose one operation asks the world to load "Nivel1".
 */
#include "game/flow/Reinicar.h"

#include "platform/core/World.h"

void Reinicar::Reiniciar() { world().request_load("Nivel1"); }

void Reinicar::register_type(horda::Registry& r) {
    r.component<Reinicar>("Reinicar").op("Reiniciar", &Reinicar::Reiniciar);
}
