/*
 * Finds one LogicaEnemigos at start and copies its kill counter into the label on each update.
 */
#include "game/player/PantallaEnemigos.h"

#include "game/zombies/LogicaEnemigos.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

using namespace horda;

// The result replaces any recibir set by level data. The search is not repeated, so when it finds
// nothing, zombies that appear later are not picked up.
void PantallaEnemigos::on_start() { recibir = world().find_component<LogicaEnemigos>(); }

void PantallaEnemigos::on_update() {
    if (!texto || !recibir) return;
    texto->text = format_int(recibir->CantidadMuertes) + "100";
}

void PantallaEnemigos::register_type(Registry& r) {
    r.component<PantallaEnemigos>("PantallaEnemigos")
        .field("texto", &PantallaEnemigos::texto)
        .field("cantidadMuertes", &PantallaEnemigos::cantidadMuertes)
        .field("recibir", &PantallaEnemigos::recibir)
        .field("saludo", &PantallaEnemigos::saludo);
}
