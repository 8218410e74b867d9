#include "game/flow/Cargando.h"

using namespace horda;

void Cargando::ClickCarga(int nivel) {
    if (imagenCarga) imagenCarga->set_active(true);
    start_routine(loadlevelSlider(nivel));
}

Routine Cargando::loadlevelSlider(int nivel) {
    syno = world().load_scene_async(nivel);
    while (!syno->done) {
        if (barra) barra->value = syno->progress;
        co_await next_frame();
    }
    // A scene that cannot be loaded (the engine logged why) hides the loading image again.
    if (syno->failed && imagenCarga) imagenCarga->set_active(false);
}

void Cargando::register_type(Registry& r) {
    r.component<Cargando>("Cargando")
        .field("imagenCarga", &Cargando::imagenCarga)
        .field("barra", &Cargando::barra)
        .op("ClickCarga", &Cargando::ClickCarga);
}
