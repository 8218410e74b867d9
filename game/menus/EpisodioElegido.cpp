/*
 * Turns the carrier's episode number into an index relative to this panel's first episode; the
 * same index picks the button to focus when the panel shows and the mark to light each frame.
 */
#include "game/menus/EpisodioElegido.h"

#include "game/flow/Datos.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

using namespace horda;

namespace {

// The index of the carrier's episode among this panel's, or -1.
long marcado(const EpisodioElegido& e) {
    const Datos* d = Datos::datos.get();
    // With primerEpisodio 4, Episodio 5 gives 1 and Episodio 2 gives -2, so callers must take each
    // negative value as no match, not just -1.
    return d ? static_cast<long>(d->Episodio) - e.primerEpisodio : -1;
}

}  // namespace

void EpisodioElegido::on_enable() {
    const long i = marcado(*this);
    if (i < 0 || i >= static_cast<long>(botones.size())) return;
    if (SceneObject* b = botones[static_cast<size_t>(i)].get())
        if (auto* ui = world().system<UiSystem>()) ui->request_focus(*b);
}

void EpisodioElegido::on_update() {
    const long indice = marcado(*this);
    // An index outside the list equals no i, which switches all marks off.
    for (size_t i = 0; i < marcas.size(); ++i)
        if (SceneObject* m = marcas[i].get()) m->set_active(static_cast<long>(i) == indice);
}

void EpisodioElegido::register_type(Registry& r) {
    r.component<EpisodioElegido>("EpisodioElegido")
        .field("marcas", &EpisodioElegido::marcas)
        .field("botones", &EpisodioElegido::botones)
        .field("primerEpisodio", &EpisodioElegido::primerEpisodio);
}
