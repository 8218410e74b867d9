/*
 * Runs a barrel from ignition to burst to removal. Explosion, a click, a bullet or a flying chunk
 * leads to encender, which lights the fire and schedules Crushing; Crushing does the burst and
 * schedules DestructObject. With AutoDestroy set, on_start schedules a burst directly, without the
 * fire. The barrel object stays in the world after the burst, which lets on_fixed_update fade the
 * light.
 */
#include "game/combat/MetalBarrel.h"

#include <algorithm>

#include "game/combat/BulletsDamage.h"
#include "game/combat/OndaExpansiva.h"
#include "game/controls/CamerShake.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"

using namespace horda;

namespace {

constexpr float kAtenuacionLuz = 0.3f;  // light intensity lost per physics step after the burst

void mostrar(const Ref<SceneObject>& obj, bool visible) {
    if (obj) obj->set_active(visible);
}

// The bullet of a contact, also when its own hook has already asked for its removal on
// this same contact (the removal happens at the end of the frame).
BulletsDamage* bala_de(const SceneObject& otro) {
    // Goes through the component list itself and takes the first match by dynamic type, so a
    // bullet already marked for removal still counts.
    for (const auto& c : otro.components())
        if (auto* bala = dynamic_cast<BulletsDamage*>(c.get())) return bala;
    return nullptr;
}

}  // namespace

void MetalBarrel::on_start() {
    // This wait and the one in encender are separate calls, so an ignition does not replace the
    // automatic burst.
    if (AutoDestroy) invoke("Crushing", AutoDestTime);
    mostrar(FireFX, false);
    if (AudioSource* source = object().get_component<AudioSource>())
        source->pitch = world().random().range_float(1, 1.3f);
    SceneObject* camara = world().find("FirstPersonCharacter");
    // Both shake and vibracion are also registered as fields, but the values set here replace
    // whatever was loaded.
    shake = camara ? camara->get_component<CamerShake>() : nullptr;
    vibracion = true;
}

// The burning state is not stored: it is read from the fire object, so it ends when Crushing hides
// the fire, and it is false when FireFX is not set.
bool MetalBarrel::ardiendo() const { return FireFX && FireFX->active_self(); }

void MetalBarrel::encender() {
    mostrar(FireFX, true);
    invoke("Crushing", BurningTime);
}

void MetalBarrel::Explosion() {
    // vibracion is the one-time guard of this path alone; clicks, bullets and chunks neither read
    // nor clear it.
    if (!vibracion) return;
    encender();
    vibracion = false;
}

void MetalBarrel::on_clicked() {
    if (!BreakByClick) return;
    Health = 0;
    encender();
    BreakByClick = false;
}

void MetalBarrel::on_collision_enter(const Collision& collision) {
    SceneObject* otro = collision.object;
    if (!otro) return;
    if (BulletsDamage* bala = bala_de(*otro)) {
        // Damage adds up over hits: at 40 per bullet, a Health of 100 goes to 60, 20 and -20, and
        // the third hit ignites. Later bullets still lower Health, but do not schedule another
        // burst while the fire shows.
        Health -= bala->Damage;
        if (Health <= 0 && !ardiendo()) encender();
    } else if (otro->compare_tag("BarrelChunk")) {
        // A chunk ignites whatever Health is left, but one that lands on a burning barrel changes
        // nothing.
        if (ardiendo()) return;
        Health = 0;
        encender();
    }
}

void MetalBarrel::Crushing() {
    mostrar(FireFX, false);
    apagar_objeto(object());
    lanzar_trozos(world(), Chunks, ExplosionForce, ChunksRotation);
    // The camera's shake runs as a routine started by this barrel, and is skipped when on_start
    // found no CamerShake.
    if (shake) start_routine(shake->shake());
    onda_expansiva(world(), object().position(), explosionRadius, explosionForce);
    // Without DestroyAfterTime the switched-off barrel stays in the world.
    if (DestroyAfterTime) invoke("DestructObject", time);
}

void MetalBarrel::on_fixed_update() {
    if (!ExpLight) return;
    // The light is looked up again each step and dims only once the barrel's renderer is off. An
    // intensity of 1 goes 0.7, 0.4, 0.1 and then 0, where the clamp stops it.
    Light* light = ExpLight->get_component<Light>();
    // A light never goes below dark: a negative intensity would take light away.
    if (light && light->intensity > 0 && objeto_apagado(object()))
        light->intensity = std::max(0.0f, light->intensity - kAtenuacionLuz);
}

void MetalBarrel::DestructObject() { world().destroy(&object()); }

void MetalBarrel::register_type(Registry& r) {
    // Crushing and DestructObject are also the strings given to invoke above, so a rename has to
    // cover both places.
    r.component<MetalBarrel>("MetalBarrel")
        .field("Chunks", &MetalBarrel::Chunks)
        .field("BurningTime", &MetalBarrel::BurningTime)
        .field("Health", &MetalBarrel::Health)
        .field("ExplosionForce", &MetalBarrel::ExplosionForce)
        .field("ChunksRotation", &MetalBarrel::ChunksRotation)
        .field("BreakByClick", &MetalBarrel::BreakByClick)
        .field("DestroyAfterTime", &MetalBarrel::DestroyAfterTime)
        .field("time", &MetalBarrel::time)
        .field("ExpLight", &MetalBarrel::ExpLight)
        .field("FireFX", &MetalBarrel::FireFX)
        .field("AutoDestroy", &MetalBarrel::AutoDestroy)
        .field("AutoDestTime", &MetalBarrel::AutoDestTime)
        .field("delay", &MetalBarrel::delay)
        .field("explosionRadius", &MetalBarrel::explosionRadius)
        .field("explosionForce", &MetalBarrel::explosionForce)
        .field("vibracion", &MetalBarrel::vibracion)
        .field("shake", &MetalBarrel::shake)
        .op("Explosion", &MetalBarrel::Explosion)
        .op("Crushing", &MetalBarrel::Crushing)
        .op("DestructObject", &MetalBarrel::DestructObject);
}
