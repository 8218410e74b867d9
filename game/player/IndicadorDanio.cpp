/*
 * Stores where the latest hit came from and, until its time runs out, works out on each update
 * that point's direction from the player, then picks one of eight textures and its alpha. The
 * angle is recomputed from the stored point, so the arc moves as the player turns.
 */
#include "game/player/IndicadorDanio.h"

#include <algorithm>
#include <cmath>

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
}

// A new hit replaces the previous point and restarts the full time; hits are not queued.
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
    // Rounds to the nearest 45 degrees and wraps negatives: a hit from the left is -90, so -2,
    // which becomes 6.
    return (static_cast<int>(std::lround(angle / 45.0f)) % 8 + 8) % 8;
}

// With a duration of 1.1 s the alpha stays full until 0.44 s remain.
void IndicadorDanio::on_update() {
    if (!imagen) return;
    if (restante > 0) restante -= time().unscaled_delta();
    const int k = sector();
    imagen->object().set_active(k >= 0);
    if (k < 0) return;
    imagen->texture = prefijo + std::to_string(k) + ".png";
    // Full for most of its time, then fades out.
    imagen->color.a = alfa_ * std::clamp(restante / (0.4f * duracion), 0.0f, 1.0f);
}

void IndicadorDanio::register_type(Registry& r) {
    r.component<IndicadorDanio>("IndicadorDanio")
        .field("imagen", &IndicadorDanio::imagen)
        .field("prefijo", &IndicadorDanio::prefijo)
        .field("duracion", &IndicadorDanio::duracion)
        .field("jugador", &IndicadorDanio::jugador);
}
