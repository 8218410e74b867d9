/*
 * Gives each back press at most one effect, tried in a fixed order: a controls page keeps it, one
 * screen closes, or the fallback bindings run.
 */
#include "game/menus/VolverAtras.h"

#include "game/menus/PanelControles.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

using namespace horda;

void VolverAtras::on_enable() {
    for (const auto& p : pantallas)
        if (SceneObject* o = p.get()) o->set_active(false);
}

namespace {

// A CONTROLS page below `o` waits for a control (or took one this frame): the press is its.
bool toma_controles(const SceneObject& o) {
    // The page must also be active in the hierarchy, so one under a hidden screen can't hold the
    // press back.
    if (const PanelControles* c = o.get_component<PanelControles>();
        c && o.active_in_hierarchy() && c->toma_controles())
        return true;
    for (const auto& h : o.children())
        if (toma_controles(*h)) return true;
    return false;
}

}  // namespace

void VolverAtras::Atras() {
    for (const auto& p : pantallas)
        if (const SceneObject* o = p.get(); o && toma_controles(*o)) return;
    // With screens A and B both open, the first press closes B, the second A, and the third runs
    // siNoHay.
    for (auto p = pantallas.rbegin(); p != pantallas.rend(); ++p)
        if (SceneObject* o = p->get(); o && o->active_self()) {
            o->set_active(false);
            return;
        }
    for (const Binding& b : siNoHay) b.invoke();
}

void VolverAtras::register_type(Registry& r) {
    r.component<VolverAtras>("VolverAtras")
        .field("pantallas", &VolverAtras::pantallas)
        .field("siNoHay", &VolverAtras::siNoHay)
        .op("Atras", &VolverAtras::Atras);
}
