/*
 * Breaks a prop once by timer, tap, "Pickup" contact or an outside call, all of which end in
 * Crushing. on_start arms the timer and sets the unbroken look; Crushing swaps that look for
 * effects and flying pieces, then arms DestructObject to remove the object. The two delayed steps
 * are requested by name through invoke, so those names must match the ops in register_type.
 */
#include "game/props/destruction.h"

#include "game/combat/OndaExpansiva.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace horda;

namespace {

// Empty references in the list are skipped.
void mostrar_todos(const std::vector<Ref<SceneObject>>& objetos, bool visible) {
    for (const Ref<SceneObject>& o : objetos)
        if (o) o->set_active(visible);
}

}  // namespace

void destruction::on_start() {
    if (AutoDestroy) invoke("Crushing", AutoDestTime);
    // The audio source is optional, here and in Crushing; without one the prop breaks silently.
    if (AudioSource* source = object().get_component<AudioSource>())
        source->pitch = world().random().range_float(0.7f, 1.1f);
    mostrar_todos(HidingObjs, true);
}

void destruction::on_collision_enter(const Collision& collision) {
    // A collision may carry no object, so that is tested before the tag.
    if (collision.object && collision.object->compare_tag("Pickup")) Crushing();
}

void destruction::on_clicked() {
    if (!BreakByClick) return;
    Crushing();
    // Cleared after the first click so later clicks do nothing; the other triggers do not look at
    // this flag.
    BreakByClick = false;
}

void destruction::Crushing() {
    mostrar_todos(HidingObjs, false);
    if (FX) FX->set_active(true);
    if (AudioSource* source = object().get_component<AudioSource>()) source->play();
    // The prop is only switched off here, not destroyed, because the delayed DestructObject still
    // has to run on it.
    apagar_objeto(object());
    lanzar_trozos(world(), Chunks, ExplosionForce, ChunksRotation);
    // With DestroyAftertime false the switched-off prop stays in the world.
    if (DestroyAftertime) invoke("DestructObject", time);
}

void destruction::DestructObject() { world().destroy(&object()); }

void destruction::register_type(Registry& r) {
    r.component<destruction>("destruction")
        .field("Chunks", &destruction::Chunks)
        .field("HidingObjs", &destruction::HidingObjs)
        .field("Health", &destruction::Health)
        .field("ExplosionForce", &destruction::ExplosionForce)
        .field("ChunksRotation", &destruction::ChunksRotation)
        .field("strength", &destruction::strength)
        .field("BreakByClick", &destruction::BreakByClick)
        .field("DestroyAftertime", &destruction::DestroyAftertime)
        .field("time", &destruction::time)
        .field("FX", &destruction::FX)
        .field("AutoDestroy", &destruction::AutoDestroy)
        .field("AutoDestTime", &destruction::AutoDestTime)
        .op("Crushing", &destruction::Crushing)
        .op("DestructObject", &destruction::DestructObject);
}
