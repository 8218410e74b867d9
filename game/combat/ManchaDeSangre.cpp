/*
 * Leaves one blood decal on the level when its object starts. A ray along the shot's direction
 * looks for a surface, and a second ray straight down takes over when the first finds none. The
 * point that was hit then feeds a hash that picks the decal's size, turn and seed, so the same
 * spot gets the same stain.
 */
#include "game/combat/ManchaDeSangre.h"

#include <cmath>
#include <optional>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"

using namespace horda;

namespace {

// The first surface of the level along the ray: zombies and the player are passed through.
std::optional<RaycastHit> superficie(PhysicsWorld& physics, Vec3 desde, const Vec3& dir, float alcance) {
    // Each ignored body moves the start 2 cm past the hit, so the next ray does not meet the same
    // face again: a hit at 1 m out of 2.5 leaves 1.48 m to search. Six ignored hits in a row end
    // the search with no surface.
    for (int i = 0; i < 6 && alcance > 0; ++i) {
        const auto hit = physics.raycast(desde, dir, alcance);
        if (!hit || !hit->object) return std::nullopt;
        if (!hit->object->compare_tag("Enemigo") && !hit->object->compare_tag("Player")) return hit;
        const float paso = hit->distance + 0.02f;
        desde += dir * paso;
        alcance -= paso;
    }
    return std::nullopt;
}

}  // namespace

float variacion_de_marca(const Vec3& p, float sal) {
    const float h = std::sin(glm::dot(p, Vec3(12.9898f, 78.233f, 37.719f)) + sal) * 43758.5453f;
    // Subtracting the floor brings negative values into range too: -2.3 becomes 0.7.
    return h - std::floor(h);
}

void ManchaDeSangre::on_start() {
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    RenderSystem* render = world().system<RenderSystem>();
    if (!physics || !render) return;
    const Vec3 impacto = object().position();
    // Stays in use when there is no camera, or when it is within 1 cm of the impact and the
    // difference is too short to normalize.
    Vec3 dir = -object().forward();
    if (const SceneObject* cam = world().find("FirstPersonCharacter")) {
        const Vec3 d = impacto - cam->position();
        if (glm::length(d) > 0.01f) dir = glm::normalize(d);
    }
    std::optional<RaycastHit> donde = superficie(*physics, impacto, dir, alcance);
    if (!donde) {
        // A nearly vertical shot has no horizontal part to normalize; the drop then starts at the
        // impact itself instead of 0.6 m further on.
        const Vec3 flat =
            glm::length(Vec3(dir.x, 0, dir.z)) > 0.01f ? glm::normalize(Vec3(dir.x, 0, dir.z)) : Vec3(0);
        donde = superficie(*physics, impacto + flat * 0.6f, Vec3(0, -1, 0), 3.0f);
    }
    if (!donde) return;
    Decal d;
    d.kind = Decal::Kind::Blood;
    d.position = donde->point;
    d.normal = donde->normal;
    // A different salt per property keeps size, turn and seed from moving together. With the
    // default sizes a hash of 0.5 gives 0.575 m.
    d.size = tamanioMin + (tamanioMax - tamanioMin) * variacion_de_marca(donde->point, 1.0f);
    d.rotation = 360.0f * variacion_de_marca(donde->point, 2.0f);
    d.seed = variacion_de_marca(donde->point, 3.0f);
    render->add_decal(d);
}

void ManchaDeSangre::register_type(Registry& r) {
    r.component<ManchaDeSangre>("ManchaDeSangre")
        .field("alcance", &ManchaDeSangre::alcance)
        .above(0)
        .field("tamanioMin", &ManchaDeSangre::tamanioMin)
        .above(0)
        .field("tamanioMax", &ManchaDeSangre::tamanioMax)
        .above(0);
}
