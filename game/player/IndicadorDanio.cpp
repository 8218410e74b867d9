/*
 * Shows damage in two independent ways: an image for the direction of the last hit, and a vignette
 * for the health lost. Golpe starts the first and on_update counts it down; the second needs no
 * call, because the health is compared on each update. Both run on unscaled time, so the game's
 * time scale doesn't stretch them.
 */
#include "game/player/IndicadorDanio.h"

#include <algorithm>
#include <cmath>

#include "game/combat/Vida.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

using namespace horda;

void IndicadorDanio::on_start() {
    if (!jugador) jugador = world().find_with_tag("Player");
    if (imagen) {
        alfa_ = imagen->color.a;
        imagen->object().set_active(false);
    }
    if (vineta) {
        alfa_vineta_ = vineta->color.a;
        vineta->color.a = 0;
    }
}

void IndicadorDanio::seguir_vineta() {
    const Vida* vida = jugador ? jugador->get_component<Vida>() : nullptr;
    if (vida) {
        // With danioPleno at 40, losing 10 adds 0.25, up to a total of 1. Healing only moves the
        // value compared next time.
        if (vida_antes_ >= 0 && vida->valor < vida_antes_)
            fuerza_ = std::min(1.0f, fuerza_ + (vida_antes_ - vida->valor) / danioPleno);
        vida_antes_ = vida->valor;
    }
    // Halves the strength every mediaVida seconds at any frame rate; the cut below ends a tail
    // that would never quite reach zero.
    fuerza_ *= std::exp2(-time().unscaled_delta() / mediaVida);
    if (fuerza_ < 0.004f) fuerza_ = 0;
    if (vineta) vineta->color.a = alfa_vineta_ * fuerza_;
}

// A new hit replaces the earlier direction and restarts the full time.
void IndicadorDanio::Golpe(const Vec3& origen) {
    origen_ = origen;
    restante = duracion;
}

void IndicadorDanio::avisar(World& world, const Vec3& origen) {
    if (IndicadorDanio* i = world.find_component<IndicadorDanio>()) i->Golpe(origen);
}

int IndicadorDanio::sector() const {
    if (restante <= 0 || !jugador) return -1;
    const Vec3 d = origen_ - jugador->position();
    const float ahead = glm::dot(d, jugador->forward());
    const float side = glm::dot(d, jugador->right());
    if (std::abs(ahead) < 1e-4f && std::abs(side) < 1e-4f) return 0;  // from where he stands
    const float angle = std::atan2(side, ahead) * 57.29578f;          // clockwise from ahead
    // Each sector is 45 degrees wide and centred on its direction. A hit from the left is -90
    // degrees, which rounds to -2 and wraps to 6; one from the right gives 2.
    return (static_cast<int>(std::lround(angle / 45.0f)) % 8 + 8) % 8;
}

void IndicadorDanio::on_update() {
    seguir_vineta();
    if (!imagen) return;
    if (restante > 0) restante -= time().unscaled_delta();
    const int k = sector();
    imagen->object().set_active(k >= 0);
    if (k < 0) return;
    imagen->texture = prefijo + std::to_string(k) + ".png";
    // Full for most of its time, then fades out.
    imagen->color.a = alfa_ * std::clamp(restante / (0.4f * duracion), 0.0f, 1.0f);
}

// danioPleno and mediaVida must be above zero because seguir_vineta divides by them.
void IndicadorDanio::register_type(Registry& r) {
    r.component<IndicadorDanio>("IndicadorDanio")
        .field("imagen", &IndicadorDanio::imagen)
        .field("prefijo", &IndicadorDanio::prefijo)
        .field("duracion", &IndicadorDanio::duracion)
        .field("jugador", &IndicadorDanio::jugador)
        .field("vineta", &IndicadorDanio::vineta)
        .field("danioPleno", &IndicadorDanio::danioPleno)
        .above(0)
        .field("mediaVida", &IndicadorDanio::mediaVida)
        .above(0);
}
