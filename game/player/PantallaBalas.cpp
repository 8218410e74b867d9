#include "game/player/PantallaBalas.h"

#include "game/player/ReflectedAccess.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

using namespace horda;

void PantallaBalas::on_update() {
    const Component* arma = ReflectedAccess::component_of(logica_arma.get(), "LogicaArma");
    const auto cartucho = ReflectedAccess::get_int(arma, "balasEnCartucho");
    const auto restantes = ReflectedAccess::get_int(arma, "balasRestantes");
    if (!texto || !cartucho || !restantes) return;
    texto->text = format_int(*cartucho) + "/" + format_int(*restantes);
}

void PantallaBalas::register_type(Registry& r) {
    r.component<PantallaBalas>("PantallaBalas")
        .field("texto", &PantallaBalas::texto)
        .field("logica_arma", &PantallaBalas::logica_arma);
}
