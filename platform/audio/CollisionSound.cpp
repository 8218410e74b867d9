/*
 * Turns the start of a collision into a one-shot whose volume follows the impact speed. on_create
 * finds the AudioSource and refuses an object without one; on_collision_enter tests the stored Ref
 * again before using it.
 */
#include "platform/audio/CollisionSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace horda {

void CollisionSound::on_create() {
    source_ = object().get_component<AudioSource>();
    if (!source_) throw ComponentError("CollisionSound needs an AudioSource on its object");
}

void CollisionSound::on_collision_enter(const Collision& collision) {
    const float speed = glm::length(collision.relative_velocity);
    const double now = time().time();
    AudioSource* source = source_.get();
    // A refused strike leaves last_ alone, so soft contacts cannot hold off a hard one.
    if (!source || !clip || speed < min_speed || now - last_ < interval) return;
    last_ = now;
    ++strikes_;
    // With full_speed 8, a strike at 4 plays at volume 0.5 and one at 12 at 1.
    source->play_one_shot(clip, std::clamp(speed / std::max(full_speed, 0.001f), 0.0f, 1.0f));
}

void CollisionSound::register_type(Registry& r) {
    r.component<CollisionSound>("CollisionSound")
        .field("clip", &CollisionSound::clip)
        .field("min_speed", &CollisionSound::min_speed)
        .range(0, 1000)
        .field("full_speed", &CollisionSound::full_speed)
        .above(0)
        .field("interval", &CollisionSound::interval)
        .range(0, 60);
}

}  // namespace horda
