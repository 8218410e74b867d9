/*
 * Picks and plays an impact clip for whatever was hit. play_hit finds the responsible component
 * through of, which climbs the parents, and play then makes a pseudo-random choice that avoids the
 * previous clip.
 */
#include "platform/audio/ImpactSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace horda {

ImpactSound* ImpactSound::of(const SceneObject& hit) {
    for (const SceneObject* o = &hit; o; o = o->parent()) {
        ImpactSound* s = o->get_component<ImpactSound>();
        // A disabled component does not end the climb; the parents are still tried.
        if (s && s->is_active_and_enabled()) return s;
    }
    return nullptr;
}

bool ImpactSound::play_hit(const SceneObject& hit, const Vec3& point) {
    ImpactSound* s = of(hit);
    // The nearest active component decides alone: if its clips are empty, no ancestor is asked.
    if (!s || s->clips.empty()) return false;
    s->play(point);
    return true;
}

void ImpactSound::play(const Vec3& point) {
    if (clips.empty()) return;
    // The state must never be zero, since these shifts would keep it there; from a nonzero seed
    // they cannot reach it.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    const int n = static_cast<int>(clips.size());
    int pick = static_cast<int>(state_ % static_cast<uint32_t>(n));
    if (n > 1 && pick == last_clip_) pick = (pick + 1) % n;
    last_clip_ = pick;
    AudioSource::play_at(world(), clips[static_cast<size_t>(pick)], point, volume, min_distance, max_distance,
                         pitch_variation);
}

void ImpactSound::register_type(Registry& r) {
    r.component<ImpactSound>("ImpactSound")
        .field("clips", &ImpactSound::clips)
        .field("volume", &ImpactSound::volume)
        .range(0, 4)
        .field("min_distance", &ImpactSound::min_distance)
        .above(0)
        .field("max_distance", &ImpactSound::max_distance)
        .above(0)
        .field("pitch_variation", &ImpactSound::pitch_variation)
        .range(0, 0.5);
}

}  // namespace horda
