/*
 * Declares a component that holds references to the menu's panels and one flag per level. Its
 * public operations are meant to be bound by name through register_type, while the private helpers
 * map a level number from 1 to 4 to its flag and panel.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

class ControlJuego;

// The main menu's panels and level choice. Level data (all [null]): PanelMainMenu,
// niveles, panelShopping, PanelNiveles, PanelNiveles2, PanelNiveles3, PanelNiveles4,
// PanelCreditos, PanelSalir, escenario1, escenario2 (unused); codigoNivel [0].
class ControladorPaneles : public horda::Component {
public:
    horda::Ref<horda::SceneObject> PanelMainMenu;
    horda::Ref<horda::SceneObject> niveles;
    horda::Ref<horda::SceneObject> panelShopping;
    horda::Ref<horda::SceneObject> PanelNiveles;
    horda::Ref<horda::SceneObject> PanelNiveles2;
    horda::Ref<horda::SceneObject> PanelNiveles3;
    horda::Ref<horda::SceneObject> PanelNiveles4;
    horda::Ref<horda::SceneObject> PanelCreditos;
    horda::Ref<horda::SceneObject> PanelSalir;
    horda::Ref<horda::SceneObject> escenario1;
    horda::Ref<horda::SceneObject> escenario2;
    // Raised while a level is chosen. These flags are not registered as level data, so they start
    // out false.
    bool nivel1 = false;
    bool nivel2 = false;
    bool nivel3 = false;
    bool nivel4 = false;
    // Number of the level opened last; closing the level panels does not reset it.
    int codigoNivel = 0;
    // Filled by on_create, not by level data, and may be null.
    horda::Ref<ControlJuego> control;

    void on_create() override;
    void ActivarPanelShooping();
    void DesactivarPanelShooping();
    void ActivarPanelMenu();
    void DesactivarPanelMenu();
    void ActivarPanelEscenarios();
    void DesactivarPanelEscenarios();
    void Escenario1() { abrir_nivel(1); }
    void Escenario2() { abrir_nivel(2); }
    void Escenario3() { abrir_nivel(3); }
    void Escenario4() { abrir_nivel(4); }
    void ActivarPanelNiveles();
    void DesactivarPanelNiveles();
    void ActivarPanelCreditos();
    void DesactivarPanelCreditos();
    void ActivarPanelSalir();
    void DesactivarPanelSalir();
    void CargarNivel();
    void Salir();

    static void register_type(horda::Registry& r);

private:
    void abrir_nivel(int k);
    // Both helpers return references into this component, so writing through them changes its
    // members.
    bool& bandera(int k);
    horda::Ref<horda::SceneObject>& panel(int k);
};
