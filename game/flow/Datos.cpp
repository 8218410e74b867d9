/*
 * Keeps one carrier of episode, quantity and coins alive across scene loads, and offers a lookup
 * that prefers it to a copy waiting for removal.
 */
#include "game/flow/Datos.h"

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/World.h"

using namespace horda;

Ref<Datos> Datos::datos;

Datos* Datos::find_carrier(World& world) {
    if (Datos* d = datos.get(); d && !d->pending_destroy() && d->object().name() == "Datos") return d;
    // Reached when the static reference is empty, pending destruction or on an object of another
    // name.
    SceneObject* o = world.find("Datos");
    return o ? o->get_component<Datos>() : nullptr;
}

void Datos::on_create() {
    if (!datos) {
        datos = this;
        world().keep_across_loads(object());
    } else if (datos.get() != this) {
        world().destroy(&object());
    }
    // 30 frames a second until the player picks a rate in the settings.
    world().app().target_frame_rate = AlmacenAjustes::of(world()).fps();
}

void Datos::pasar_a_episodio(int episodio) {
    Episodio = episodio;
    // Episode 3 reads entry 2; with two entries, Cantidad stays unchanged.
    if (episodio >= 1 && static_cast<size_t>(episodio) <= cantidades.size())
        Cantidad = cantidades[static_cast<size_t>(episodio - 1)];
}

void Datos::register_type(Registry& r) {
    r.component<Datos>("Datos")
        .field("Episodio", &Datos::Episodio)
        .field("Cantidad", &Datos::Cantidad)
        .field("moned", &Datos::moned)
        .field("cantidades", &Datos::cantidades)
        .static_field("datos", &Datos::datos)
        .op("RecibirMonedas", &Datos::RecibirMonedas)
        .op("elegirEpisodio", &Datos::elegirEpisodio)
        .op("ElegirCantidar", &Datos::ElegirCantidar);
}
