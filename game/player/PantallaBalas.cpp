#include "game/player/PantallaBalas.h"

#include "game/combat/LogicaArma.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

using namespace horda;

void PantallaBalas::on_update() {
    if (!texto || !logica_arma) return;
    texto->text = format_int(logica_arma->balasEnCartucho) + "/" + format_int(logica_arma->balasRestantes);
}

void PantallaBalas::register_type(Registry& r) {
    r.component<PantallaBalas>("PantallaBalas")
        .field("texto", &PantallaBalas::texto)
        .field("logica_arma", &PantallaBalas::logica_arma);
}
