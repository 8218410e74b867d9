/*
 * Removes the bullet's own object on a collision without looking at what it hit; Damage is not
 * applied here.
 */
#include "game/combat/BulletsDamage.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

using namespace horda;

void BulletsDamage::on_collision_enter(const Collision&) { world().destroy(&object()); }

void BulletsDamage::register_type(Registry& r) {
    r.component<BulletsDamage>("BulletsDamage").field("Damage", &BulletsDamage::Damage);
}
