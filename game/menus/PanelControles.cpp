/*
 * Rebinds controls with a small state machine: Tecla or Mando starts a wait through esperar,
 * on_update looks each frame for a fitting press with control_pulsado, and the result is assigned
 * on a copy of the settings that goes back to the store. esperando_ holds the index of the waiting
 * action, not its row, and ranura_ tells which of its two slots waits. Changing page, resetting or
 * hiding the page drops the wait. Labels are written in mostrar alone, from the store and this
 * state.
 */
#include "game/menus/PanelControles.h"

#include <algorithm>

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace horda;

namespace {
constexpr const char* kEsperaTecla = "PRESS A KEY";
constexpr const char* kEsperaMando = "PRESS A BUTTON";

// A button's label is the "Texto" child of the button's object.
Button* boton_de(const Text& etiqueta) {
    SceneObject* padre = etiqueta.object().parent();
    return padre ? padre->get_component<Button>() : nullptr;
}
}  // namespace

void PanelControles::register_type(Registry& r) {
    r.component<PanelControles>("PanelControles")
        .field("etiquetas", &PanelControles::etiquetas)
        .field("teclas", &PanelControles::teclas)
        .field("mandos", &PanelControles::mandos)
        .field("mensaje", &PanelControles::mensaje)
        .field("pagina", &PanelControles::pagina)
        .op("Tecla", &PanelControles::Tecla)
        .op("Mando", &PanelControles::Mando)
        .op("Pagina", &PanelControles::Pagina)
        .op("Restablecer", &PanelControles::Restablecer);
}

int PanelControles::accion_en(int fila) const {
    if (fila < 0 || fila >= filas()) return -1;
    // With 5 rows and 12 actions, row 1 of page 2 gives 11, the last action, while row 2 gives 12
    // and so -1: an empty row.
    const int i = pagina_ * filas() + fila;
    return i < int(Controles::acciones().size()) ? i : -1;
}

void PanelControles::on_disable() {
    // A wait left on would take the first press after the page shows again.
    esperando_ = -1;
    mensaje_.clear();
}

void PanelControles::esperar(int fila, Controles::Ranura r) {
    const int accion = accion_en(fila);
    if (accion < 0) return;
    // Both action and slot must match; tapping another slot moves the wait there instead of ending
    // it.
    if (esperando_ == accion && ranura_ == r) {  // the same slot again: stop waiting
        esperando_ = -1;
        mensaje_.clear();
    } else {
        esperando_ = accion;
        ranura_ = r;
        // Remembered so that on_update skips this frame, in which the press that tapped the slot
        // may still be reported.
        desde_ = time().frame();
        mensaje_ = std::string(r == Controles::Ranura::Tecla ? kEsperaTecla : kEsperaMando) + " FOR " +
                   Controles::acciones()[accion].etiqueta +
                   (r == Controles::Ranura::Tecla ? " (ESC: CANCEL)" : " (BACK: CANCEL)");
        // The press that binds is the page's, not the focus's (A would press the slot again).
        if (auto* ui = world().system<UiSystem>()) ui->hold_navigation(time().frame());
    }
    mostrar();
}

void PanelControles::Tecla(int fila) { esperar(fila, Controles::Ranura::Tecla); }
void PanelControles::Mando(int fila) { esperar(fila, Controles::Ranura::Mando); }

void PanelControles::Pagina(int paso) {
    if (filas() == 0) return;
    // Rounds up, so a partly filled last page counts: 12 actions in 5 rows make 16 / 5 = 3 pages.
    const int paginas = (int(Controles::acciones().size()) + filas() - 1) / filas();
    // Adding paginas keeps the result from being negative: from page 0 of 3, a step of -1 gives
    // -1, then 2.
    pagina_ = ((pagina_ + paso) % paginas + paginas) % paginas;
    esperando_ = -1;
    mensaje_.clear();
    mostrar();
}

void PanelControles::Restablecer() {
    AlmacenAjustes& almacen = AlmacenAjustes::of(world());
    Ajustes a = almacen.ajustes();
    // Replaces the bindings alone; the other settings in the copy keep their values.
    a.controles = Controles();
    almacen.cambiar(a);
    esperando_ = -1;
    mensaje_ = "EVERY CONTROL IS BACK TO ITS DEFAULT";
    mostrar();
}

// termino_ keeps this true for the rest of the frame in which the press ended the wait, when
// esperando_ is already -1.
bool PanelControles::toma_controles() const { return esperando() || termino_ == time().frame(); }

std::string PanelControles::control_pulsado() const {
    const InputSystem* sistema = world().system<InputSystem>();
    if (!sistema) return "";
    const Input& in = sistema->input();
    for (const std::string& k : in.keys_pressed()) {
        // Either cancel key ends either kind of wait, and both come back as "escape", the one name
        // on_update checks. Neither can therefore be bound here.
        if (k == "escape" || k == "gamepad back") return "escape";
        const bool de_mando = k.rfind("gamepad ", 0) == 0;
        // A press from the other device is passed over and the wait goes on: a gamepad button
        // cannot fill a key slot, nor a key a gamepad slot.
        if (de_mando == (ranura_ == Controles::Ranura::Mando)) return k;
    }
    // Mouse buttons count for the key slot, and are looked at after the keys, so a key pressed in
    // the same frame wins.
    if (ranura_ == Controles::Ranura::Tecla)
        for (int b = 0; b < Input::kMouseButtons; ++b)
            if (in.mouse_button_pressed(b)) return Input::mouse_button_name(b);
    return "";
}

void PanelControles::on_update() {
    if (toma_controles())
        if (auto* ui = world().system<UiSystem>()) ui->hold_navigation(time().frame());
    if (esperando_ >= 0 && time().frame() > desde_) {
        const std::string c = control_pulsado();
        // Set for a cancel as well, so that the same Escape is not also taken as a back key
        // elsewhere.
        if (!c.empty()) termino_ = time().frame();
        if (c == "escape") {
            esperando_ = -1;
            mensaje_.clear();
        } else if (!c.empty()) {
            AlmacenAjustes& almacen = AlmacenAjustes::of(world());
            Ajustes a = almacen.ajustes();
            bool aceptado = false;
            // The message is kept whether or not the control is accepted, but the copy reaches the
            // store only if it is. Both outcomes end the wait.
            mensaje_ = a.controles.asignar(esperando_, ranura_, c, aceptado);
            if (aceptado) almacen.cambiar(a);
            esperando_ = -1;
        }
    }
    mostrar();
}

void PanelControles::mostrar() {
    const Controles& c = AlmacenAjustes::of(world()).ajustes().controles;
    const auto& acciones = Controles::acciones();
    for (int fila = 0; fila < filas(); ++fila) {
        const int i = accion_en(fila);
        const bool hay = i >= 0;
        if (Text* t = etiquetas[fila].get()) t->text = hay ? acciones[i].etiqueta : "";
        const bool espera_tecla = hay && esperando_ == i && ranura_ == Controles::Ranura::Tecla;
        const bool espera_mando = hay && esperando_ == i && ranura_ == Controles::Ranura::Mando;
        if (fila < int(teclas.size()))
            if (Text* t = teclas[fila].get()) {
                t->text = !hay ? "" : espera_tecla ? kEsperaTecla : Controles::mostrar(c.teclas[i]);
                if (Button* b = boton_de(*t)) b->interactable = hay;
            }
        if (fila < int(mandos.size()))
            if (Text* t = mandos[fila].get()) {
                const bool tiene = hay && acciones[i].mando;
                // An action without a gamepad slot shows fixed text, and its button is switched
                // off below, so no wait can start from it.
                t->text = !hay                 ? ""
                          : !acciones[i].mando ? "LEFT STICK"
                          : espera_mando       ? kEsperaMando
                                               : Controles::mostrar(c.mandos[i]);
                if (Button* b = boton_de(*t)) b->interactable = tiene;
            }
    }
    if (Text* t = mensaje.get()) t->text = mensaje_;
    if (Text* t = pagina.get()) {
        const int paginas = filas() ? (int(acciones.size()) + filas() - 1) / filas() : 0;
        t->text = std::to_string(pagina_ + 1) + "/" + std::to_string(paginas);
    }
}
