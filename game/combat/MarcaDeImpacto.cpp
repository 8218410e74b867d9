/*
 * Turns hits and kills into one of two crosshair markers. Registrar, Impacto and Muerte all end in
 * mostrar, which shows one object, hides the other and restarts a single countdown they share.
 * on_update runs that countdown down and hides both when it expires.
 */
#include "game/combat/MarcaDeImpacto.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace horda;

namespace {
void show(const Ref<SceneObject>& o, bool visible) {
    if (o) o->set_active(visible);
}
}  // namespace

void MarcaDeImpacto::on_start() {
    show(impacto, false);
    show(muerte, false);
}

void MarcaDeImpacto::on_update() {
    // Idle frames stop here, so the markers are hidden once, on the frame the countdown crosses
    // zero.
    if (restante <= 0) return;
    restante -= time().unscaled_delta();
    if (restante > 0) return;
    show(impacto, false);
    show(muerte, false);
}

void MarcaDeImpacto::Registrar(float antes, float despues) {
    // Health going from 30 to 10 gives the plain marker, 10 to -5 the kill marker.
    if (!(despues < antes)) return;  // a receiver already at 0, or a dropped hit
    mostrar(despues <= 0);
}

void MarcaDeImpacto::Impacto() { mostrar(false); }
void MarcaDeImpacto::Muerte() { mostrar(true); }

void MarcaDeImpacto::mostrar(bool de_muerte) {
    // A kill marker still showing is not cut short by the next shot's plain hit.
    if (!de_muerte && muerte && muerte->active_self() && restante > 0) return;
    show(impacto, !de_muerte);
    show(muerte, de_muerte);
    // The time is replaced, not added up: a second hit 0.05 s after the first keeps the default
    // marker until 0.17 s.
    restante = de_muerte ? duracionMuerte : duracion;
}

void MarcaDeImpacto::register_type(Registry& r) {
    r.component<MarcaDeImpacto>("MarcaDeImpacto")
        .field("impacto", &MarcaDeImpacto::impacto)
        .field("muerte", &MarcaDeImpacto::muerte)
        .field("duracion", &MarcaDeImpacto::duracion)
        .field("duracionMuerte", &MarcaDeImpacto::duracionMuerte)
        .op("Impacto", &MarcaDeImpacto::Impacto)
        .op("Muerte", &MarcaDeImpacto::Muerte);
}
