#include "game/player/PantallaEnemigos.h"

#include "game/player/ReflectedAccess.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

using namespace horda;

void PantallaEnemigos::on_start() { recibir = ReflectedAccess::first_in_world(world(), "LogicaEnemigos"); }

void PantallaEnemigos::on_update() {
    const auto contador = ReflectedAccess::get_int(recibir.get(), "CantidadMuertes");
    if (!texto || !contador) return;
    texto->text = format_int(*contador) + "100";
}

void PantallaEnemigos::register_type(Registry& r) {
    r.component<PantallaEnemigos>("PantallaEnemigos")
        .field("texto", &PantallaEnemigos::texto)
        .field("cantidadMuertes", &PantallaEnemigos::cantidadMuertes)
        .field("saludo", &PantallaEnemigos::saludo);
}
