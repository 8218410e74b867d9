#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda
class LogicaArma;

// The weapon holder: keeps exactly one weapon object active, chosen from the weapons
// panel or by stepping to the previous / next weapon with wrap-around, and shows and
// hides the panel. Every switch clears the reload flag, the fire lock and aiming of the
// weapon that becomes active. It does not consult the owned weapons: the panel's icons
// decide what can be chosen.
//
// Level data:
//   armas             LogicaArma list  []     the weapons, by index
//   indiceArmaActual  int              0      the index previous / next step from
//   PanelArmas        object           null   the weapons panel
//   mostrar           bool             false  the panel button's toggle
class ControladorDeArmas : public horda::Component {
public:
    std::vector<horda::Ref<LogicaArma>> armas;
    int indiceArmaActual = 0;
    horda::Ref<horda::SceneObject> PanelArmas;
    bool mostrar = false;

    void SeleccionarArma(int idArma);
    void MostrarPanelArmas();
    void SeleccionarArmaAnterior();
    void SeleccionarArmaSiguiente();

    static void register_type(horda::Registry& r);

private:
    void CambiarArmaAcual();
    static void preparar(LogicaArma& arma);
};
