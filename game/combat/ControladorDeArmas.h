#pragma once
#include <vector>

#include "game/combat/LogicaArma.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace horda {

// The weapon holder: keeps exactly one weapon object active, chosen from the weapons
// panel or by stepping to the previous / next weapon with wrap-around, and shows and
// hides the panel. Every switch clears the reload flag, the fire lock and aiming of the
// weapon that becomes active. It does not consult the owned weapons: the panel's icons
// decide what can be chosen.
//
// Level-data keys: armas [] (LogicaArma references, by index), indiceArmaActual [0],
//   PanelArmas - (the weapons panel), mostrar [false].
class ControladorDeArmas : public Component {
public:
    std::vector<Ref<LogicaArma>> armas;
    int indiceArmaActual = 0;
    Ref<SceneObject> PanelArmas;
    bool mostrar = false;

    void SeleccionarArma(int idArma);
    void MostrarPanelArmas();
    void SeleccionarArmaAnterior();
    void SeleccionarArmaSiguiente();

    static void register_type(Registry& r);

private:
    void CambiarArmaAcual();
    static void preparar(LogicaArma& arma);
};

}  // namespace horda
