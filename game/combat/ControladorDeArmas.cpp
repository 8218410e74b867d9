#include "game/combat/ControladorDeArmas.h"

#include "game/combat/LogicaArma.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace horda;

void ControladorDeArmas::preparar(LogicaArma& arma) {
    arma.object().set_active(true);
    arma.recargando = false;
    arma.tiempoNoDisparo = false;
    arma.estaADS = false;
}

void ControladorDeArmas::SeleccionarArma(int idArma) {
    if (idArma < 0 || idArma >= static_cast<int>(armas.size())) {
        // Selects nothing; the panel and the current weapon stay as they are.
        log("ControladorDeArmas: no hay arma con indice " + std::to_string(idArma));
        return;
    }
    for (const Ref<LogicaArma>& arma : armas) {
        if (!arma) continue;
        arma->object().set_active(false);
        arma->tiempoNoDisparo = false;
    }
    if (armas[idArma]) preparar(*armas[idArma]);
    if (PanelArmas) PanelArmas->set_active(false);
    // indiceArmaActual and mostrar are left as they are: previous / next keep stepping
    // from their own index, and the panel button's toggle keeps its own state.
}

void ControladorDeArmas::MostrarPanelArmas() {
    mostrar = !mostrar;
    if (PanelArmas) PanelArmas->set_active(mostrar);
}

void ControladorDeArmas::SeleccionarArmaAnterior() {
    if (armas.empty()) return;
    indiceArmaActual = indiceArmaActual == 0 ? static_cast<int>(armas.size()) - 1 : indiceArmaActual - 1;
    CambiarArmaAcual();
}

void ControladorDeArmas::SeleccionarArmaSiguiente() {
    if (armas.empty()) return;
    indiceArmaActual = indiceArmaActual < static_cast<int>(armas.size()) - 1 ? indiceArmaActual + 1 : 0;
    CambiarArmaAcual();
}

void ControladorDeArmas::CambiarArmaAcual() {
    // An index set out of range from outside (console, level data) would step off the
    // list: bring it back inside instead of reading past the end.
    if (indiceArmaActual < 0 || indiceArmaActual >= static_cast<int>(armas.size())) {
        log("ControladorDeArmas: indiceArmaActual " + std::to_string(indiceArmaActual) +
            " fuera de rango, se usa 0");
        indiceArmaActual = 0;
    }
    // Every child of the holder, weapon or not; the other weapons keep their fire locks.
    for (const auto& child : object().children()) child->set_active(false);
    if (armas[indiceArmaActual]) preparar(*armas[indiceArmaActual]);
}

void ControladorDeArmas::register_type(Registry& r) {
    r.component<ControladorDeArmas>("ControladorDeArmas")
        .field("armas", &ControladorDeArmas::armas)
        .field("indiceArmaActual", &ControladorDeArmas::indiceArmaActual)
        .field("PanelArmas", &ControladorDeArmas::PanelArmas)
        .field("mostrar", &ControladorDeArmas::mostrar)
        .op("SeleccionarArma", &ControladorDeArmas::SeleccionarArma)
        .op("MostrarPanelArmas", &ControladorDeArmas::MostrarPanelArmas)
        .op("SeleccionarArmaAnterior", &ControladorDeArmas::SeleccionarArmaAnterior)
        .op("SeleccionarArmaSiguiente", &ControladorDeArmas::SeleccionarArmaSiguiente);
}
