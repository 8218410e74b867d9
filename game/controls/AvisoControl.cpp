/*
 * Polls the buttons each frame and rebuilds the prompt from the first active one, so list order
 * decides when several show at once. The label is read afresh each time, so a changed button text
 * carries over.
 */
#include "game/controls/AvisoControl.h"

#include "game/controls/TextoControles.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

using namespace horda;

namespace {

// Depth first: the object's own Text wins, then each child's whole subtree in order; null when
// there is none.
const Text* etiqueta(const SceneObject& o) {
    if (const Text* t = o.get_component<Text>()) return t;
    for (const auto& c : o.children())
        if (const Text* t = etiqueta(*c)) return t;
    return nullptr;
}

}  // namespace

void AvisoControl::on_start() { on_update(); }

void AvisoControl::on_update() {
    const SceneObject* boton = nullptr;
    for (const auto& b : botones)
        if (b && b->active_in_hierarchy()) {
            boton = b.get();
            break;
        }
    // Done before the early return so that the panel also hides when no button is active.
    if (SceneObject* p = panel.get()) p->set_active(boton != nullptr);
    if (!boton) return;
    if (Text* t = texto.get()) {
        const Text* e = etiqueta(*boton);
        t->text = TextoControles::control(world(), accion, TextoControles::en_uso(world())) + "  " +
                  (e ? e->text : "");
    }
}

void AvisoControl::register_type(Registry& r) {
    r.component<AvisoControl>("AvisoControl")
        .field("accion", &AvisoControl::accion)
        .field("botones", &AvisoControl::botones)
        .field("panel", &AvisoControl::panel)
        .field("texto", &AvisoControl::texto);
}
