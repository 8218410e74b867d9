/*
 * Finds the index of the active weapon, looks up the panel entry with that index and copies its
 * anchors and position to the frame. Enabling and updating run the same step, and marcado_ keeps
 * the index, or -1 when nothing can be marked.
 */
#include "game/player/MarcaArmaEnMano.h"

#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

using namespace horda;

void MarcaArmaEnMano::on_enable() { marcar(); }

void MarcaArmaEnMano::on_update() { marcar(); }

void MarcaArmaEnMano::marcar() {
    if (!armas || !marca) return;
    int enMano = -1;
    for (size_t i = 0; i < armas->armas.size(); ++i)
        if (const LogicaArma* a = armas->armas[i].get(); a && a->object().active_in_hierarchy())
            enMano = static_cast<int>(i);
    // A weapon beyond the end of the list, or an empty entry, leaves this null.
    const RectTransform* boton =
        enMano >= 0 && enMano < static_cast<int>(botones.size()) && botones[static_cast<size_t>(enMano)]
            ? botones[static_cast<size_t>(enMano)]->get_component<RectTransform>()
            : nullptr;
    RectTransform* rt = marca->get_component<RectTransform>();
    // From here a non-negative marcado_ guarantees that both rectangles exist, which the copies
    // below rely on.
    marcado_ = boton && rt ? enMano : -1;
    marca->set_active(marcado_ >= 0);
    if (marcado_ < 0) return;
    // anchored_position is relative to the anchors, so it matches the entry's place only if they
    // are copied too.
    rt->anchor_min = boton->anchor_min;
    rt->anchor_max = boton->anchor_max;
    rt->anchored_position = boton->anchored_position;
}

void MarcaArmaEnMano::register_type(Registry& r) {
    r.component<MarcaArmaEnMano>("MarcaArmaEnMano")
        .field("armas", &MarcaArmaEnMano::armas)
        .field("botones", &MarcaArmaEnMano::botones)
        .field("marca", &MarcaArmaEnMano::marca);
}
