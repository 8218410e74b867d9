/*
 * Turns a component's settings and calls into requests to the world's AudioSystem; in a world
 * without that system the calls do nothing and is_playing() answers false. The component holds
 * settings only: what is sounding or paused is kept by the system, which looks it up from the
 * source passed in. Enabling and disabling the component start and stop its sound, and play_at()
 * builds a short-lived object around the same one-shot path.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace horda {

void AudioSource::play() {
    if (AudioSystem* a = world().system<AudioSystem>()) a->play(*this);
}

void AudioSource::play_one_shot(const AudioClipRef& one_shot, float volume_scale) {
    if (!one_shot) return;
    if (AudioSystem* a = world().system<AudioSystem>())
        a->play_one_shot(*this, one_shot.shared(), volume_scale);
}

void AudioSource::stop() {
    if (AudioSystem* a = world().system<AudioSystem>()) a->stop(*this);
}

void AudioSource::pause() {
    if (AudioSystem* a = world().system<AudioSystem>()) a->pause(*this);
}

void AudioSource::unpause() {
    if (AudioSystem* a = world().system<AudioSystem>()) a->unpause(*this);
}

bool AudioSource::is_playing() const {
    const AudioSystem* a = world().system<AudioSystem>();
    return a && a->is_playing(*this);
}

AudioSource* AudioSource::play_at(World& world, const AudioClipRef& clip, const Vec3& position, float volume,
                                  float min_distance, float max_distance, float pitch_variation) {
    if (!clip) return nullptr;
    SceneObject* o = world.create_object("OneShotAudio");
    o->set_position(position);
    AudioSource* s = o->add_component<AudioSource>();
    s->play_on_awake = false;
    s->spatial = true;
    s->volume = volume;
    s->min_distance = min_distance;
    s->max_distance = max_distance;
    s->pitch_variation = pitch_variation;
    // Sent as a one-shot, the clip never lands in the source's own `clip` field, so on_enable()
    // has nothing to start.
    s->play_one_shot(clip);
    // Long enough for the slowest pitch the variation can draw.
    const double pitch = 1.0 - std::clamp(pitch_variation, 0.0f, 0.5f);
    // A 2 s clip with a variation of 0.2 can play as slowly as 0.8, so the object lives 2 / 0.8 +
    // 0.1 = 2.6 s. The clamp keeps the divisor at 0.5 or more.
    world.destroy(o, static_cast<float>(clip->length() / pitch) + 0.1f);
    return s;
}

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

// The system drops the source's channel here, so play_on_awake starts the clip anew on the next
// enable instead of resuming it.
void AudioSource::on_disable() { stop(); }

void AudioSource::register_type(Registry& r) {
    r.component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("mute", &AudioSource::mute)
        .field("music", &AudioSource::music)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("spatial", &AudioSource::spatial)
        .field("min_distance", &AudioSource::min_distance)
        .field("max_distance", &AudioSource::max_distance)
        .field("pitch_variation", &AudioSource::pitch_variation)
        .range(0, 0.5)
        .field("random_start", &AudioSource::random_start)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unpause", &AudioSource::unpause);
}

}  // namespace horda
