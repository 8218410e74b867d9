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

// 0..1 from a place, so a stain's look does not take numbers from the game's random
// sequence (seeded runs play the same with and without blood).
float hash01(const Vec3& p, float salt) {
    const float h = std::sin(glm::dot(p, Vec3(12.9898f, 78.233f, 37.719f)) + salt) * 43758.5453f;
    return h - std::floor(h);
}

// The first surface of the level along the ray: zombies and the player are passed through.
std::optional<RaycastHit> superficie(PhysicsWorld& physics, Vec3 desde, const Vec3& dir, float alcance) {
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

void ManchaDeSangre::on_start() {
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    RenderSystem* render = world().system<RenderSystem>();
    if (!physics || !render) return;
    const Vec3 impacto = object().position();
    Vec3 dir = -object().forward();
    if (const SceneObject* cam = world().find("FirstPersonCharacter")) {
        const Vec3 d = impacto - cam->position();
        if (glm::length(d) > 0.01f) dir = glm::normalize(d);
    }
    std::optional<RaycastHit> donde = superficie(*physics, impacto, dir, alcance);
    if (!donde) {
        const Vec3 flat = glm::length(Vec3(dir.x, 0, dir.z)) > 0.01f ? glm::normalize(Vec3(dir.x, 0, dir.z)) : Vec3(0);
        donde = superficie(*physics, impacto + flat * 0.6f, Vec3(0, -1, 0), 3.0f);
    }
    if (!donde) return;
    Decal d;
    d.kind = Decal::Kind::Blood;
    d.position = donde->point;
    d.normal = donde->normal;
    d.size = tamanioMin + (tamanioMax - tamanioMin) * hash01(donde->point, 1.0f);
    d.rotation = 360.0f * hash01(donde->point, 2.0f);
    d.seed = hash01(donde->point, 3.0f);
    render->add_decal(d);
}

void dejar_agujero_de_bala(World& world, const Vec3& punto, const Vec3& normal) {
    RenderSystem* render = world.system<RenderSystem>();
    if (!render) return;
    Decal d;
    d.kind = Decal::Kind::BulletHole;
    d.position = punto;
    d.normal = normal;
    d.size = 0.09f + 0.03f * hash01(punto, 4.0f);
    d.rotation = 360.0f * hash01(punto, 5.0f);
    d.color = {0.06f, 0.055f, 0.05f, 1};
    d.seed = hash01(punto, 6.0f);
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
