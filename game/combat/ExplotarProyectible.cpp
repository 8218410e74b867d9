/*
 * Answers a trigger contact by spawning the explosion template where the projectile is, after
 * filtering out the player. The projectile is neither destroyed nor marked as spent, so touching
 * three colliders leaves three explosions.
 */
#include "game/combat/ExplotarProyectible.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

using namespace horda;

void ExplotarProyectible::on_start() { audiosource = object().get_component<AudioSource>(); }

// The tag is tested on the root, so a body on a child of the player is ignored too; a collider
// without a body object counts as a hit.
void ExplotarProyectible::on_trigger_enter(Collider& other) {
    // The rocket leaves from inside the player's own trigger sphere: that is no hit.
    if (SceneObject* dueno = other.body_object(); dueno && dueno->root()->compare_tag("Player")) return;
    log("ha chocado con algo");
    if (explosion) world().instantiate(explosion, object().position(), Quat(1, 0, 0, 0));
}

void ExplotarProyectible::register_type(Registry& r) {
    r.component<ExplotarProyectible>("ExplotarProyectible")
        .field("explosion", &ExplotarProyectible::explosion)
        .field("DanioExplosion", &ExplotarProyectible::DanioExplosion)
        .field("audiosource", &ExplotarProyectible::audiosource)
        .field("sonidoExplosion", &ExplotarProyectible::sonidoExplosion);
}
