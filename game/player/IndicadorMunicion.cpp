/*
 * Each update takes the active weapon, weighs its rounds against the threshold, looks for the
 * nearest usable crate and turns its bearing from the view into a point on the ellipse. Once the
 * needed references are present, every path that finds nothing to show goes through ocultar(), so
 * mostrada_ and the marker are cleared together. The crate list is filled on the first frame that
 * runs low and reused from then on.
 */
#include "game/player/IndicadorMunicion.h"

#include <cmath>
#include <limits>

#include "game/combat/CajaMunicion.h"
#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace horda;

void IndicadorMunicion::ocultar() {
    mostrada_.reset();
    if (marca && marca->active_self()) marca->set_active(false);
}

void IndicadorMunicion::on_update() {
    if (!armas || !vista || !marca) return;
    const LogicaArma* arma = nullptr;
    for (const Ref<LogicaArma>& a : armas->armas)
        if (a && a->object().active_in_hierarchy()) arma = a.get();
    // With 2 cargadores and a 30-round magazine, 60 rounds in total still show the marker and 61
    // hide it.
    if (!arma || arma->balasEnCartucho + arma->balasRestantes > cargadores * arma->tamanioCartucho) {
        ocultar();
        return;
    }
    if (!cajas_buscadas_) {
        // The level's crates stand where the level put them: found once.
        cajas_buscadas_ = true;
        for (Component* c : world().components())
            if (auto* caja = dynamic_cast<CajaMunicion*>(c)) cajas_.emplace_back(caja);
    }
    const Vec3 ojo = vista->position();
    CajaMunicion* mejor = nullptr;
    float mejor_d = std::numeric_limits<float>::infinity();
    for (const Ref<CajaMunicion>& r : cajas_) {
        CajaMunicion* caja = r.get();
        // Tested every frame, not when the list is built, so a crate drops out or comes back as
        // its state changes.
        if (!caja || !caja->disponible || !caja->object().active_in_hierarchy()) continue;
        Vec3 d = caja->object().position() - ojo;
        // Height is ignored: a crate one floor up counts by its horizontal distance alone.
        d.y = 0;
        const float largo = glm::length(d);
        if (largo < mejor_d) {
            mejor_d = largo;
            mejor = caja;
        }
    }
    if (!mejor) {
        ocultar();
        return;
    }
    mostrada_ = mejor;
    Vec3 hacia = mejor->object().position() - ojo;
    Vec3 frente = vista->forward();
    hacia.y = 0;
    frente.y = 0;
    float angulo = 0;  // radians, positive to the right
    // Standing on the crate or looking straight up or down leaves almost no horizontal vector to
    // normalize; the angle then stays 0, the top of the ellipse.
    if (glm::length(hacia) > 1e-3f && glm::length(frente) > 1e-3f) {
        hacia = glm::normalize(hacia);
        frente = glm::normalize(frente);
        // Up cross forward gives right here: facing +z it is +x, so a crate on that side gives a
        // quarter turn and lands at (radio.x, 0).
        const Vec3 derecha = glm::cross(Vec3(0, 1, 0), frente);
        angulo = std::atan2(glm::dot(hacia, derecha), glm::dot(hacia, frente));
    }
    if (!marca->active_self()) marca->set_active(true);
    if (RectTransform* rt = marca->get_component<RectTransform>())
        rt->anchored_position = Vec2(std::sin(angulo) * radio.x, std::cos(angulo) * radio.y);
    if (distancia) distancia->text = "AMMO " + format_int(static_cast<int>(std::lround(mejor_d))) + " m";
}

void IndicadorMunicion::register_type(Registry& r) {
    r.component<IndicadorMunicion>("IndicadorMunicion")
        .field("armas", &IndicadorMunicion::armas)
        .field("vista", &IndicadorMunicion::vista)
        .field("marca", &IndicadorMunicion::marca)
        .field("distancia", &IndicadorMunicion::distancia)
        .field("radio", &IndicadorMunicion::radio)
        .field("cargadores", &IndicadorMunicion::cargadores)
        .above(0);
}
