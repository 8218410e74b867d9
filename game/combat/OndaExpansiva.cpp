/*
 * Shared explosion helpers: the blast itself, the throwing of debris, and the switched-off state
 * of an object that has burst but still exists. onda_expansiva gathers the colliders in range
 * once, then walks that list twice, first for physics and then for gameplay. apagar_objeto and
 * objeto_apagado pick the renderer through the same function, so the test looks at the component
 * that was switched off.
 */
#include "game/combat/OndaExpansiva.h"

#include "game/combat/MetalBarrel.h"
#include "game/combat/Vida.h"
#include "game/props/destruction.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"

using namespace horda;

void onda_expansiva(World& world, const Vec3& centro, float radio, float fuerza) {
    PhysicsWorld* physics = world.system<PhysicsWorld>();
    if (!physics) return;
    // Held by handle: a hook below may destroy or switch off what a later entry names.
    std::vector<Ref<Collider>> alcanzados;
    for (Collider* c : physics->overlap_sphere(centro, radio)) alcanzados.emplace_back(c);
    // Every push is applied before any hook runs, so what a hook does to one object cannot cost
    // another its push. A body reached through several colliders is pushed once for each.
    for (const Ref<Collider>& c : alcanzados) {
        if (!c) continue;
        if (RigidBody* body = c->find_body()) body->add_explosion_force(fuerza, centro, radio, 0);
    }
    for (const Ref<Collider>& c : alcanzados) {
        if (!c) continue;
        SceneObject& propio = c->object();
        // Components are looked up on the collider's own object, and only the first matching kind
        // reacts. An enemy takes a flat 100 at any distance within the radius, a barrel only
        // ignites, and a prop is crushed at once.
        if (propio.get_component<LogicaEnemigos>()) {
            if (Vida* vida = propio.get_component<Vida>()) vida->RecibirDanio(100);
        } else if (MetalBarrel* barril = propio.get_component<MetalBarrel>()) {
            barril->Explosion();
        } else if (destruction* prop = propio.get_component<destruction>()) {
            prop->Crushing();
        }
    }
}

void lanzar_trozos(World& world, const std::vector<Ref<SceneObject>>& trozos, float fuerza, float rotacion) {
    for (const Ref<SceneObject>& trozo : trozos) {
        if (!trozo) continue;
        // Chunks may be inactive until now, so each is activated before its forces are added; one
        // without a body simply appears.
        trozo->set_active(true);
        RigidBody* body = trozo->get_component<RigidBody>();
        if (!body) continue;
        body->add_force(Vec3(0, 0, -fuerza), ForceMode::Force, Space::Self);
        // Each axis gets its own random factor, so chunks tumble differently. With rotacion 20 and
        // a draw of -2.5 the torque is 50, within a range of -100 to 100.
        const float r1 = world.random().range_float(-5, 5);
        body->add_torque(Vec3(0, 0, -rotacion * r1), ForceMode::Force, Space::Self);
        const float r2 = world.random().range_float(-5, 5);
        body->add_torque(Vec3(-rotacion * r2, 0, 0), ForceMode::Force, Space::Self);
    }
}

namespace {
// The object's renderer: its mesh or, drawn by a model, its model.
Component* renderer_de(const SceneObject& objeto) {
    if (MeshRenderer* mesh = objeto.get_component<MeshRenderer>()) return mesh;
    return objeto.get_component<ModelRenderer>();
}
}  // namespace

// An object with no renderer never counts as switched off.
bool objeto_apagado(const SceneObject& objeto) {
    const Component* renderer = renderer_de(objeto);
    return renderer && !renderer->enabled();
}

void apagar_objeto(SceneObject& objeto) {
    if (Component* renderer = renderer_de(objeto)) renderer->set_enabled(false);
    if (Collider* collider = objeto.get_component<Collider>()) collider->set_enabled(false);
    // A kinematic body no longer responds to forces or gravity, so the hidden object stays put
    // once its collider is disabled.
    if (RigidBody* body = objeto.get_component<RigidBody>()) body->set_kinematic(true);
}
