/*
 * Shows and changes settings through the shared settings store: the labels are rewritten from it
 * each frame, and a tap edits a copy that is handed back to it. The panel keeps no setting values
 * itself. Its own state is the open page, which outlives Cerrar, so Abrir comes back to it. Rows
 * are matched by index across claves and valores, and the extra entries of the longer list are
 * ignored.
 */
#include "game/menus/PanelAjustes.h"

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace horda;

void PanelAjustes::on_update() {
    const Ajustes& a = AlmacenAjustes::of(world()).ajustes();
    for (size_t i = 0; i < claves.size() && i < valores.size(); ++i)
        if (Text* t = valores[i].get()) t->text = a.mostrar(claves[i]);
    // Must follow the loop, which has just written the plain value: NO GYRO goes over it, and once
    // a gyroscope is there the value returns by itself.
    mostrar_giroscopio();
}

// Gyro aim needs a gyroscope: without one its switch says so and takes no taps.
void PanelAjustes::mostrar_giroscopio() {
    auto* input = world().system<InputSystem>();
    const bool hay = input && input->gyro_available();
    for (size_t i = 0; i < claves.size() && i < valores.size(); ++i) {
        Text* t = valores[i].get();
        if (claves[i] != "giroscopio" || !t) continue;
        if (!hay) t->text = "NO GYRO";
        if (SceneObject* boton = t->object().parent())
            if (Button* b = boton->get_component<Button>()) b->interactable = hay;
    }
}

void PanelAjustes::cambiar(const std::string& clave, int direccion) {
    AlmacenAjustes& almacen = AlmacenAjustes::of(world());
    // The change is made on a copy, so an unknown key leaves the store as it was.
    Ajustes a = almacen.ajustes();
    if (!a.cambiar(clave, direccion)) {
        log("ajuste desconocido: " + clave);
        return;
    }
    almacen.cambiar(a);
    // Refreshes the labels at once instead of waiting for the next update.
    on_update();
}

void PanelAjustes::Subir(std::string clave) { cambiar(clave, +1); }
void PanelAjustes::Bajar(std::string clave) { cambiar(clave, -1); }

void PanelAjustes::Abrir() {
    object().set_active(true);
    // Checked when the screen opens and not each frame, so editarHUD has to be filled before
    // Abrir.
    if (Button* b = botonEditar.get()) b->interactable = !editarHUD.empty();
    if (Text* t = textoEditar.get()) t->text = editarHUD.empty() ? "IN A LEVEL" : "EDIT";
    Pagina(pagina_);
    on_update();
    // Keys and gamepads start on the open page's tab.
    if (pagina_ < int(pestanas.size()))
        if (Image* tab = pestanas[size_t(pagina_)].get())
            if (auto* ui = world().system<UiSystem>()) ui->request_focus(tab->object());
}

void PanelAjustes::Pagina(int i) {
    // An index out of range keeps the open page; with no pages, the call from Abrir ends here too.
    if (i < 0 || i >= int(paginas.size())) return;
    pagina_ = i;
    const Color activa{0.18f, 0.6f, 0.3f, 1}, otra{0.3f, 0.31f, 0.36f, 1};
    for (int k = 0; k < int(paginas.size()); ++k) {
        if (SceneObject* p = paginas[k].get()) p->set_active(k == i);
        // There may be fewer tabs than pages; a page without a tab still opens.
        if (k < int(pestanas.size()))
            if (Image* tab = pestanas[k].get()) tab->color = k == i ? activa : otra;
    }
}

void PanelAjustes::Cerrar() { object().set_active(false); }

void PanelAjustes::EditarHUD() {
    for (const Binding& b : editarHUD) b.invoke();
}

void PanelAjustes::register_type(Registry& r) {
    r.component<PanelAjustes>("PanelAjustes")
        .field("claves", &PanelAjustes::claves)
        .field("valores", &PanelAjustes::valores)
        .op("Subir", &PanelAjustes::Subir)
        .op("Bajar", &PanelAjustes::Bajar)
        .op("Abrir", &PanelAjustes::Abrir)
        .field("paginas", &PanelAjustes::paginas)
        .field("pestanas", &PanelAjustes::pestanas)
        .op("Cerrar", &PanelAjustes::Cerrar)
        .op("Pagina", &PanelAjustes::Pagina)
        .field("editarHUD", &PanelAjustes::editarHUD)
        .field("botonEditar", &PanelAjustes::botonEditar)
        .field("textoEditar", &PanelAjustes::textoEditar)
        .op("EditarHUD", &PanelAjustes::EditarHUD);
}
