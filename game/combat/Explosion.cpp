/*
 * Runs a fuse as a routine: on_start launches it and looks up the sound source and the camera
 * shake, and after the wait Explotar sets off the blast and its effects. The visual, the sound and
 * the shake are each skipped when their object or clip is missing.
 */
#include "game/combat/Explosion.h"

#include "game/combat/OndaExpansiva.h"
#include "game/controls/CamerShake.h"
#include "game/controls/Vibracion.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace horda;

void Explosion::on_start() {
    // The lookups below may follow the start because the routine reads their results only after
    // the fuse.
    start_routine(Explotar());
    audiosource = object().get_component<AudioSource>();
    SceneObject* camara = world().find("FirstPersonCharacter");
    shake = camara ? camara->get_component<CamerShake>() : nullptr;
    vibracion = true;
}

Routine Explosion::Explotar() {
    co_await wait_seconds(kMecha);
    // Set before the effects, so blown() is already true while the blast is applied.
    blown_ = true;
    if (explosion) explosion->set_active(true);
    onda_expansiva(world(), object().position(), explosionRadius, explosionForce);
    if (audiosource && sonidoExplosion) audiosource->play_one_shot(sonidoExplosion);
    // The shake runs as its own routine, so the rumble does not wait for it to finish.
    if (shake) start_routine(shake->shake());
    if (vibracion) Vibracion::explosion(world(), object().position(), explosionRadius);
}

void Explosion::register_type(Registry& r) {
    r.component<Explosion>("Explosion")
        .field("explosion", &Explosion::explosion)
        .field("DanioExplosion", &Explosion::DanioExplosion)
        .field("audiosource", &Explosion::audiosource)
        .field("sonidoExplosion", &Explosion::sonidoExplosion)
        .field("explosionForce", &Explosion::explosionForce)
        .field("explosionRadius", &Explosion::explosionRadius)
        .field("shake", &Explosion::shake)
        .field("vibracion", &Explosion::vibracion);
}
