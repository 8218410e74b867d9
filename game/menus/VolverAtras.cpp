#include "game/menus/VolverAtras.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

using namespace horda;

void VolverAtras::on_enable() {
    for (const auto& p : pantallas)
        if (SceneObject* o = p.get()) o->set_active(false);
}

void VolverAtras::Atras() {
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
