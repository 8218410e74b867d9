/*
 * Forwards playback calls to the world's AudioSystem, which keeps the voices and the playing
 * state; the component itself holds only settings. In a world without that system the calls do
 * nothing and is_playing is false. Enabling may start the clip and disabling stops everything, so
 * with play_on_awake set, a source switched off and on starts its clip over.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace horda {

void AudioSource::play() {
    if (AudioSystem* a = world().system<AudioSystem>()) a->play(*this);
}

void AudioSource::play_one_shot(const AudioClipRef& one_shot, float volume_scale) {
    // An empty reference is a no-op, so callers need not check.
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

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

// Drops the whole channel, one-shots included, so nothing plays on for a disabled source.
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
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unpause", &AudioSource::unpause);
}

}  // namespace horda
