/*
 * Measures the player's distance each frame while the crate is available, hands out rounds, then
 * hides the crate and schedules its return. The flag disponible gates the cycle: a successful
 * pickup clears it and Reaparecer sets it again.
 */
#include "game/combat/CajaMunicion.h"

#include <algorithm>

#include "game/combat/LogicaArma.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace horda;

void CajaMunicion::on_start() {
    if (balas <= 0 || reaparicion <= 0 || radio <= 0)
        throw ComponentError("CajaMunicion: balas, reaparicion y radio deben ser positivos");
    jugador_ = world().find_with_tag("Player");
    if (!jugador_) throw ComponentError("CajaMunicion: no hay ningun objeto con la etiqueta Player");
}

void CajaMunicion::on_update() {
    if (!disponible || !jugador_) return;
    Vec3 d = jugador_->position() - object().position();
    // Height is dropped, so a player directly above or below the crate is within reach too.
    d.y = 0;
    if (glm::length(d) > radio) return;
    // When every reserve is full the crate stays available, and the check runs again next frame.
    if (!recoger()) return;
    disponible = false;
    ++recogidas;
    mostrar(false);
    if (AudioSource* a = object().get_component<AudioSource>()) a->play_one_shot(sonido);
    invoke("Reaparecer", reaparicion);
}

bool CajaMunicion::recoger() {
    bool alguna = false;
    for (LogicaArma* arma : jugador_->get_components_in_children<LogicaArma>(true)) {
        // A weapon never drawn yet gets its full reserve when it first comes out.
        if (!arma->started()) continue;
        // With balas 60, a reserve of 100 out of 120 gains min(60, 20) = 20 rounds; a reserve
        // already above its maximum is skipped, not cut down.
        const int hueco = arma->maximoDeBalas - arma->balasRestantes;
        if (hueco <= 0) continue;
        arma->balasRestantes += std::min(balas, hueco);
        alguna = true;
    }
    return alguna;
}

void CajaMunicion::Reaparecer() {
    disponible = true;
    mostrar(true);
}

// Only the children are switched: the crate's own object, which holds this component and the
// AudioSource, is left active.
void CajaMunicion::mostrar(bool visible) {
    for (const auto& child : object().children()) child->set_active(visible);
}

void CajaMunicion::register_type(Registry& r) {
    r.component<CajaMunicion>("CajaMunicion")
        .field("balas", &CajaMunicion::balas)
        .field("reaparicion", &CajaMunicion::reaparicion)
        .field("radio", &CajaMunicion::radio)
        .field("sonido", &CajaMunicion::sonido)
        .field("disponible", &CajaMunicion::disponible)
        .field("recogidas", &CajaMunicion::recogidas)
        .op("Reaparecer", &CajaMunicion::Reaparecer);
}
