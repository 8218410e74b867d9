/*
 * Uses a stored flag to decide at start whether the overlay stays, and if so arms a delayed call;
 * the delay, the button and the pause check all end in Ocultar.
 */
#include "game/player/PrimeraPartida.h"

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void PrimeraPartida::on_start() {
    AlmacenAjustes& almacen = AlmacenAjustes::of(world());
    Ajustes a = almacen.ajustes();
    if (a.primera_partida_vista) {
        object().set_active(false);
        return;
    }
    // Remembered at once: a player who quits during the overlay has seen it.
    a.primera_partida_vista = true;
    // The flag was set on a local copy, so it reaches the store only through this call, which
    // hands back the other settings unchanged.
    almacen.cambiar(a);
    invoke("Ocultar", segundos);
}

void PrimeraPartida::on_update() {
    if (time().scale() == 0) Ocultar();
}

void PrimeraPartida::Ocultar() {
    // Drops the delayed call when a pause or the button got here first.
    cancel_invokes();
    object().set_active(false);
}

void PrimeraPartida::register_type(horda::Registry& r) {
    r.component<PrimeraPartida>("PrimeraPartida")
        .field("segundos", &PrimeraPartida::segundos)
        .op("Ocultar", &PrimeraPartida::Ocultar);
}
