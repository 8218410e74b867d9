#include "game/menus/EpisodioElegido.h"

#include "game/flow/Datos.h"
#include "platform/core/Format.h"
#include "platform/core/SceneObject.h"

using namespace horda;

std::string EpisodioElegido::leyenda(bool elegido, int episodio, int cantidad) {
    if (!elegido) return "ELIGE UN EPISODIO";
    return "EPISODIO " + format_int(episodio) + "  ·  " + format_int(4LL * cantidad) + " ZOMBIS";
}

void EpisodioElegido::on_update() {
    const Datos* d = Datos::datos.get();
    const long indice = d ? static_cast<long>(d->Episodio) - primerEpisodio : -1;
    const bool elegido = indice >= 0 && indice < static_cast<long>(marcas.size());
    for (size_t i = 0; i < marcas.size(); ++i)
        if (SceneObject* m = marcas[i].get()) m->set_active(elegido && static_cast<long>(i) == indice);
    if (texto) texto->text = leyenda(elegido, d ? d->Episodio : 0, d ? d->Cantidad : 0);
}

void EpisodioElegido::register_type(Registry& r) {
    r.component<EpisodioElegido>("EpisodioElegido")
        .field("marcas", &EpisodioElegido::marcas)
        .field("primerEpisodio", &EpisodioElegido::primerEpisodio)
        .field("texto", &EpisodioElegido::texto);
}
