/*
 * Looks up the AudioSource on its own object at start and registers the clip field and daros for
 * level data.
 */
#include "game/menus/ControladorSonido.h"

#include "platform/core/SceneObject.h"

void ControladorSonido::on_start() { sonidosFondo = object().get_component<horda::AudioSource>(); }

void ControladorSonido::register_type(horda::Registry& r) {
    r.component<ControladorSonido>("ControladorSonido")
        .field("fondo", &ControladorSonido::fondo)
        .op("daros", &ControladorSonido::daros);
}
