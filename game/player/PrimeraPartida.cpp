#include "game/player/PrimeraPartida.h"

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

horda::Ref<PrimeraPartida> PrimeraPartida::actual_;

void PrimeraPartida::on_create() { actual_ = this; }

bool PrimeraPartida::mostrando() const {
    // Before its set-up (set-ups run in no set order) it will show exactly when the
    // controls were never shown.
    if (!started()) return !AlmacenAjustes::of(world()).ajustes().primera_partida_vista;
    return mostrando_;
}

bool PrimeraPartida::retiene(horda::World& world) {
    const PrimeraPartida* p = actual_.get();
    return p && &p->world() == &world && !p->pending_destroy() && p->object().active_in_hierarchy() &&
           p->mostrando();
}

void PrimeraPartida::on_start() {
    AlmacenAjustes& almacen = AlmacenAjustes::of(world());
    Ajustes a = almacen.ajustes();
    if (a.primera_partida_vista) {
        object().set_active(false);
        return;
    }
    // Remembered at once: a player who quits during the overlay has seen it.
    a.primera_partida_vista = true;
    almacen.cambiar(a);
    mostrando_ = true;
    invoke("Ocultar", segundos);
}

void PrimeraPartida::on_update() {
    if (time().scale() == 0) Ocultar();
}

void PrimeraPartida::Ocultar() {
    cancel_invokes();
    mostrando_ = false;
    object().set_active(false);
}

void PrimeraPartida::register_type(horda::Registry& r) {
    r.component<PrimeraPartida>("PrimeraPartida")
        .field("segundos", &PrimeraPartida::segundos)
        .op("Ocultar", &PrimeraPartida::Ocultar);
}
