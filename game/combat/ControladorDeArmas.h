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
// The weapon in hand: the fire, aim and reload buttons and keys bind once to the holder,
// whose operations of the same names as the weapon's (BotonApretado, BotonSuelto,
// BotonApretadoADS, BotonSueltoADS, RevisarRecargar, DispararArma) call the weapon in hand
// alone; with none drawn they do nothing. Fire held down carries over a switch: the weapon
// drawn while the button is down keeps firing, and one put away is left not firing.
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

    void BotonApretado();
    void BotonSuelto();
    void BotonApretadoADS();
    void BotonSueltoADS();
    void RevisarRecargar();
    void DispararArma();

    // The first weapon of `armas` whose object is active; null with none drawn.
    LogicaArma* arma_en_mano() const;
    // The fire button is down (pressed through the holder and not yet released).
    bool disparando() const { return disparando_; }

    // The weapon at `idArma` exists and the player owns it (or it is free).
    bool disponible(int idArma) const;

    static void register_type(horda::Registry& r);

private:
    void CambiarArmaAcual();
    // Steps by `paso` (+1 / -1) from the weapon in hand to the next owned one.
    void paso_comprada(int paso);
    void preparar(LogicaArma& arma) const;
    void guardar(LogicaArma& arma) const;

    bool disparando_ = false;
};
