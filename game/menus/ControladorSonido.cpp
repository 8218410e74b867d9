#include "game/menus/ControladorSonido.h"

#include "platform/core/SceneObject.h"

void ControladorSonido::on_start() {
    sonidosFondo.reset();
    const horda::TypeInfo* t = horda::Registry::instance().find("AudioSource");
    if (!t) return;
    for (const auto& c : object().components())
        if (t->is_instance(*c)) {
            sonidosFondo = c.get();
            return;
        }
}

void ControladorSonido::register_type(horda::Registry& r) {
    r.component<ControladorSonido>("ControladorSonido").op("daros", &ControladorSonido::daros);
}
