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
// weapon that becomes active.
//
// Ownership: with `codigos` set, entry i of `armas` is the weapon of shop code
// codigos[i] (0: everyone's weapon) and only owned weapons can be chosen, by any
// input: SeleccionarArma refuses the others, and SiguienteArmaComprada /
// AnteriorArmaComprada step from the weapon in hand through the owned ones only (the
// mouse wheel and the gamepad's shoulder buttons use those). The plain previous /
// next steps cycle every entry. Without `codigos` every weapon counts as owned.
//
// Level data:
//   armas             LogicaArma list  []     the weapons, by index
//   codigos           int list         []     shop code of each weapon (0 = free); empty
//                                             or as long as `armas`, codes >= 0
//   indiceArmaActual  int              0      the index previous / next step from
//   PanelArmas        object           null   the weapons panel
//   mostrar           bool             false  the panel button's toggle
class ControladorDeArmas : public horda::Component {
public:
    std::vector<horda::Ref<LogicaArma>> armas;
    int indiceArmaActual = 0;
    horda::Ref<horda::SceneObject> PanelArmas;
    bool mostrar = false;
    std::vector<int> codigos;

    void on_start() override;

    void SeleccionarArma(int idArma);
    void MostrarPanelArmas();
    void SeleccionarArmaAnterior();
    void SeleccionarArmaSiguiente();
    void SiguienteArmaComprada();
    void AnteriorArmaComprada();

    // The weapon at `idArma` exists and the player owns it (or it is free).
    bool disponible(int idArma) const;

    static void register_type(horda::Registry& r);

private:
    void CambiarArmaAcual();
    // Steps by `paso` (+1 / -1) from the weapon in hand to the next owned one.
    void paso_comprada(int paso);
    static void preparar(LogicaArma& arma);
};
