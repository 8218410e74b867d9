/*
 * Switches the main menu's panels on and off and turns the chosen level into a request to
 * ControlJuego. Each EscenarioN operation goes through abrir_nivel, which raises that level's flag
 * and shows its panel. The flags then drive the rest: they decide which panels are shown again,
 * which are closed, and which level CargarNivel starts. Panels missing from the level data are
 * skipped.
 */
#include "game/menus/ControladorPaneles.h"

#include "game/flow/ControlJuego.h"
#include "platform/core/Format.h"

using namespace horda;

namespace {
void set_shown(const Ref<SceneObject>& o, bool shown) {
    if (o) o->set_active(shown);
}
}  // namespace

// Looks the controller up once and keeps it. A missing object or component leaves control null,
// which matters only when CargarNivel has a level to start.
void ControladorPaneles::on_create() {
    SceneObject* o = world().find("ControlJuego");
    control = o ? o->get_component<ControlJuego>() : nullptr;
}

// Returns a reference so that callers can set the flag as well as test it. Any number other than
// 1, 2 or 3 selects level 4, so callers must stay within 1 to 4.
bool& ControladorPaneles::bandera(int k) {
    switch (k) {
        case 1: return nivel1;
        case 2: return nivel2;
        case 3: return nivel3;
        default: return nivel4;
    }
}

// Uses the same numbering and the same fallback as bandera, which keeps flag k and panel k paired.
Ref<SceneObject>& ControladorPaneles::panel(int k) {
    switch (k) {
        case 1: return PanelNiveles;
        case 2: return PanelNiveles2;
        case 3: return PanelNiveles3;
        default: return PanelNiveles4;
    }
}

void ControladorPaneles::ActivarPanelShooping() {
    set_shown(PanelMainMenu, false);
    set_shown(panelShopping, true);
}

void ControladorPaneles::DesactivarPanelShooping() {
    set_shown(PanelMainMenu, true);
    set_shown(panelShopping, false);
}

void ControladorPaneles::ActivarPanelMenu() { set_shown(PanelMainMenu, true); }
void ControladorPaneles::DesactivarPanelMenu() { set_shown(PanelMainMenu, false); }
void ControladorPaneles::ActivarPanelEscenarios() { set_shown(niveles, true); }
void ControladorPaneles::DesactivarPanelEscenarios() { set_shown(niveles, false); }
void ControladorPaneles::ActivarPanelCreditos() { set_shown(PanelCreditos, true); }
void ControladorPaneles::DesactivarPanelCreditos() { set_shown(PanelCreditos, false); }
void ControladorPaneles::ActivarPanelSalir() { set_shown(PanelSalir, true); }
void ControladorPaneles::DesactivarPanelSalir() { set_shown(PanelSalir, false); }

// Leaves the other levels' flags as they are; only DesactivarPanelNiveles clears them.
void ControladorPaneles::abrir_nivel(int k) {
    log("has entrado al nivel " + format_int(k));
    codigoNivel = k;
    bandera(k) = true;
    set_shown(panel(k), true);
}

// Shows again the panels whose flag is still raised. With no flag raised it does nothing, so a
// level has to be opened through abrir_nivel first.
void ControladorPaneles::ActivarPanelNiveles() {
    for (int k = 1; k <= 4; ++k)
        if (bandera(k)) set_shown(panel(k), true);
}

void ControladorPaneles::DesactivarPanelNiveles() {
    for (int k = 1; k <= 4; ++k) {
        if (!bandera(k)) continue;
        // Hides only panels that were opened through their flag, then drops the flag, so a later
        // CargarNivel no longer sees that choice.
        set_shown(panel(k), false);
        bandera(k) = false;
    }
}

// Takes the lowest raised flag and stops there: with flags 2 and 3 up, level 2 is started. The
// choice comes from the flags, not from codigoNivel. With no flag raised nothing happens, and a
// null control is reported as an error only once a level has been found.
void ControladorPaneles::CargarNivel() {
    for (int k = 1; k <= 4; ++k) {
        if (!bandera(k)) continue;
        if (!control) throw ComponentError("No se encontro el ControlJuego");
        control->CambiarNivel(k);
        return;
    }
}

// Only raises a request on the app object; the call returns normally.
void ControladorPaneles::Salir() { world().app().quit_requested = true; }

void ControladorPaneles::register_type(Registry& r) {
    r.component<ControladorPaneles>("ControladorPaneles")
        .field("PanelMainMenu", &ControladorPaneles::PanelMainMenu)
        .field("niveles", &ControladorPaneles::niveles)
        .field("panelShopping", &ControladorPaneles::panelShopping)
        .field("PanelNiveles", &ControladorPaneles::PanelNiveles)
        .field("PanelNiveles2", &ControladorPaneles::PanelNiveles2)
        .field("PanelNiveles3", &ControladorPaneles::PanelNiveles3)
        .field("PanelNiveles4", &ControladorPaneles::PanelNiveles4)
        .field("PanelCreditos", &ControladorPaneles::PanelCreditos)
        .field("PanelSalir", &ControladorPaneles::PanelSalir)
        .field("escenario1", &ControladorPaneles::escenario1)
        .field("escenario2", &ControladorPaneles::escenario2)
        .field("codigoNivel", &ControladorPaneles::codigoNivel)
        .op("ActivarPanelShooping", &ControladorPaneles::ActivarPanelShooping)
        .op("DesactivarPanelShooping", &ControladorPaneles::DesactivarPanelShooping)
        .op("ActivarPanelMenu", &ControladorPaneles::ActivarPanelMenu)
        .op("DesactivarPanelMenu", &ControladorPaneles::DesactivarPanelMenu)
        .op("ActivarPanelEscenarios", &ControladorPaneles::ActivarPanelEscenarios)
        .op("DesactivarPanelEscenarios", &ControladorPaneles::DesactivarPanelEscenarios)
        .op("Escenario1", &ControladorPaneles::Escenario1)
        .op("Escenario2", &ControladorPaneles::Escenario2)
        .op("Escenario3", &ControladorPaneles::Escenario3)
        .op("Escenario4", &ControladorPaneles::Escenario4)
        .op("ActivarPanelNiveles", &ControladorPaneles::ActivarPanelNiveles)
        .op("DesactivarPanelNiveles", &ControladorPaneles::DesactivarPanelNiveles)
        .op("ActivarPanelCreditos", &ControladorPaneles::ActivarPanelCreditos)
        .op("DesactivarPanelCreditos", &ControladorPaneles::DesactivarPanelCreditos)
        .op("ActivarPanelSalir", &ControladorPaneles::ActivarPanelSalir)
        .op("DesactivarPanelSalir", &ControladorPaneles::DesactivarPanelSalir)
        .op("CargarNivel", &ControladorPaneles::CargarNivel)
        .op("Salir", &ControladorPaneles::Salir);
}
