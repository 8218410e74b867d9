#include "game/combat/ControladorDeArmas.h"

#include "game/combat/LogicaArma.h"
#include "game/flow/ControlJuego.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace horda;

void ControladorDeArmas::preparar(LogicaArma& arma) const {
    arma.object().set_active(true);
    arma.recargando = false;
    arma.tiempoNoDisparo = false;
    arma.estaADS = false;
    arma.disparoAuto = disparando_;
}

// A weapon put away stops firing: the release of a button held through the switch reaches
// only the weapon drawn after it.
void ControladorDeArmas::guardar(LogicaArma& arma) const {
    arma.object().set_active(false);
    arma.disparoAuto = false;
}

void ControladorDeArmas::on_start() {
    if (!codigos.empty() && codigos.size() != armas.size())
        throw ComponentError("ControladorDeArmas: 'codigos' tiene " + std::to_string(codigos.size()) +
                             " entradas y 'armas' " + std::to_string(armas.size()));
    for (int c : codigos)
        if (c < 0) throw ComponentError("ControladorDeArmas: codigo de arma negativo " + std::to_string(c));
}

bool ControladorDeArmas::disponible(int idArma) const {
    if (idArma < 0 || idArma >= static_cast<int>(armas.size())) return false;
    if (codigos.empty()) return true;
    return ControlJuego::ArmaComprada(codigos[static_cast<size_t>(idArma)]);
}

void ControladorDeArmas::SeleccionarArma(int idArma) {
    if (idArma < 0 || idArma >= static_cast<int>(armas.size())) {
        // Selects nothing; the panel and the current weapon stay as they are.
        log("ControladorDeArmas: no hay arma con indice " + std::to_string(idArma));
        return;
    }
    if (!disponible(idArma)) {
        log("ControladorDeArmas: el arma " + std::to_string(idArma) + " no esta comprada");
        return;
    }
    for (const Ref<LogicaArma>& arma : armas) {
        if (!arma) continue;
        guardar(*arma);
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

void ControladorDeArmas::SiguienteArmaComprada() { paso_comprada(1); }

void ControladorDeArmas::AnteriorArmaComprada() { paso_comprada(-1); }

void ControladorDeArmas::paso_comprada(int paso) {
    const int n = static_cast<int>(armas.size());
    if (n == 0) return;
    // From the weapon in hand (a key or the panel may have chosen it), else the index.
    int actual = indiceArmaActual;
    for (int i = 0; i < n; ++i)
        if (armas[static_cast<size_t>(i)] && armas[static_cast<size_t>(i)]->object().active_self())
            actual = i;
    actual = ((actual % n) + n) % n;
    for (int k = 1; k < n; ++k) {
        const int i = ((actual + paso * k) % n + n) % n;
        if (!disponible(i)) continue;
        indiceArmaActual = i;
        CambiarArmaAcual();
        return;
    }
    // Nothing else is owned: the weapon in hand stays.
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
    for (const Ref<LogicaArma>& arma : armas)
        if (arma) guardar(*arma);
    for (const auto& child : object().children()) child->set_active(false);
    if (armas[indiceArmaActual]) preparar(*armas[indiceArmaActual]);
}

LogicaArma* ControladorDeArmas::arma_en_mano() const {
    for (const Ref<LogicaArma>& arma : armas)
        if (arma && arma->object().active_self()) return arma.get();
    return nullptr;
}

void ControladorDeArmas::BotonApretado() {
    disparando_ = true;
    if (LogicaArma* arma = arma_en_mano()) arma->BotonApretado();
}

void ControladorDeArmas::BotonSuelto() {
    disparando_ = false;
    if (LogicaArma* arma = arma_en_mano()) arma->BotonSuelto();
}

void ControladorDeArmas::BotonApretadoADS() {
    if (LogicaArma* arma = arma_en_mano()) arma->BotonApretadoADS();
}

void ControladorDeArmas::BotonSueltoADS() {
    if (LogicaArma* arma = arma_en_mano()) arma->BotonSueltoADS();
}

void ControladorDeArmas::RevisarRecargar() {
    if (LogicaArma* arma = arma_en_mano()) arma->RevisarRecargar();
}

void ControladorDeArmas::DispararArma() {
    if (LogicaArma* arma = arma_en_mano()) arma->DispararArma();
}

void ControladorDeArmas::register_type(Registry& r) {
    r.component<ControladorDeArmas>("ControladorDeArmas")
        .field("armas", &ControladorDeArmas::armas)
        .field("indiceArmaActual", &ControladorDeArmas::indiceArmaActual)
        .field("PanelArmas", &ControladorDeArmas::PanelArmas)
        .field("mostrar", &ControladorDeArmas::mostrar)
        .field("codigos", &ControladorDeArmas::codigos)
        .op("SeleccionarArma", &ControladorDeArmas::SeleccionarArma)
        .op("MostrarPanelArmas", &ControladorDeArmas::MostrarPanelArmas)
        .op("SeleccionarArmaAnterior", &ControladorDeArmas::SeleccionarArmaAnterior)
        .op("SeleccionarArmaSiguiente", &ControladorDeArmas::SeleccionarArmaSiguiente)
        .op("SiguienteArmaComprada", &ControladorDeArmas::SiguienteArmaComprada)
        .op("AnteriorArmaComprada", &ControladorDeArmas::AnteriorArmaComprada)
        .op("BotonApretado", &ControladorDeArmas::BotonApretado)
        .op("BotonSuelto", &ControladorDeArmas::BotonSuelto)
        .op("BotonApretadoADS", &ControladorDeArmas::BotonApretadoADS)
        .op("BotonSueltoADS", &ControladorDeArmas::BotonSueltoADS)
        .op("RevisarRecargar", &ControladorDeArmas::RevisarRecargar)
        .op("DispararArma", &ControladorDeArmas::DispararArma);
}
