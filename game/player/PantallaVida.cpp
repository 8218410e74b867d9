/*
 * Copies the current health into the label on each update and keeps no state; a missing label or
 * Vida leaves the text as it was.
 */
#include "game/player/PantallaVida.h"

#include "game/combat/Vida.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

using namespace horda;

void PantallaVida::on_update() {
    if (!vida || !texto) return;
    texto->text = format_float(vida->valor);
}

void PantallaVida::register_type(Registry& r) {
    r.component<PantallaVida>("PantallaVida")
        .field("texto", &PantallaVida::texto)
        .field("vida", &PantallaVida::vida);
}
