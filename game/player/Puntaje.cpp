/*
 * One class plays two roles: a holder whose valor other code changes, and a readout that writes a
 * holder's valor against the spawner's Total. Without all three references a component writes no
 * text and serves only as a holder.
 */
#include "game/player/Puntaje.h"

#include "game/zombies/EnemigosGenerador.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

using namespace horda;

void Puntaje::on_start() { valor = 0; }

void Puntaje::on_update() {
    if (!puntaje || !texto || !total) return;
    texto->text = format_float(puntaje->valor) + "/" + format_int(total->Total);
}

void Puntaje::register_type(Registry& r) {
    r.component<Puntaje>("Puntaje")
        .field("valor", &Puntaje::valor)
        .field("puntaje", &Puntaje::puntaje)
        .field("texto", &Puntaje::texto)
        .field("total", &Puntaje::total)
        .field("zombies", &Puntaje::zombies);
}
