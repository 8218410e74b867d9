/*
 * Shows the one mark whose place matches the carrier's episode and hides the rest, every frame.
 */
#include "game/menus/EpisodioElegido.h"

#include "game/flow/Datos.h"
#include "platform/core/SceneObject.h"

using namespace horda;

void EpisodioElegido::on_update() {
    const Datos* d = Datos::datos.get();
    // With primerEpisodio 6, episode 8 gives index 2; without a carrier, -1 matches no mark.
    const long indice = d ? static_cast<long>(d->Episodio) - primerEpisodio : -1;
    for (size_t i = 0; i < marcas.size(); ++i)
        if (SceneObject* m = marcas[i].get()) m->set_active(static_cast<long>(i) == indice);
}

void EpisodioElegido::register_type(Registry& r) {
    r.component<EpisodioElegido>("EpisodioElegido")
        .field("marcas", &EpisodioElegido::marcas)
        .field("primerEpisodio", &EpisodioElegido::primerEpisodio);
}
