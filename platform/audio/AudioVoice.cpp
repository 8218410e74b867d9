/*
 * Wraps one OpenAL source for the lifetime of the object. If no source could be generated, the
 * setters and controls do nothing and the state queries answer false, so callers need not check
 * before each call. OpenAL acts on whichever context is current, so the device's own is made
 * current before its functions are called. The device is held by reference and must outlive the
 * voice.
 */
#include "platform/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/audio/AudioDevice.h"

namespace horda {

AudioVoice::AudioVoice(AudioDevice& device) : device_(device) {
    device_.make_current();
    // Clears any error left by earlier calls; otherwise the check below could reject a source that
    // was generated correctly.
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() == AL_NO_ERROR) source_ = s;
}

AudioVoice::~AudioVoice() {
    if (!source_) return;
    device_.make_current();
    alSourceStop(source_);
    // Detaches the buffer without deleting it, as it belongs to the device and other voices may
    // use it.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
}

void AudioVoice::set_buffer(unsigned buffer) {
    if (!source_) return;
    device_.make_current();
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
}

void AudioVoice::set_gain(float gain) {
    if (!source_) return;
    device_.make_current();
    alSourcef(source_, AL_GAIN, std::max(0.0f, gain));
}

void AudioVoice::set_pitch(float pitch) {
    if (!source_) return;
    device_.make_current();
    // OpenAL refuses a pitch of 0 or less; the smallest positive one is nearly still.
    alSourcef(source_, AL_PITCH, std::max(pitch, 0.001f));
}

void AudioVoice::set_looping(bool loop) {
    if (!source_) return;
    device_.make_current();
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::set_offset(float seconds) {
    if (!source_) return;
    device_.make_current();
    alSourcef(source_, AL_SEC_OFFSET, std::max(0.0f, seconds));
}

void AudioVoice::set_spatial(bool spatial, const Vec3& position, float min_distance, float max_distance) {
    if (!source_) return;
    device_.make_current();
    // A flat sound is placed at the listener itself: relative position zero, with the rolloff of 0
    // below switching off distance fading.
    alSourcei(source_, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    const Vec3 p = spatial ? to_openal(position) : Vec3(0);
    alSource3f(source_, AL_POSITION, p.x, p.y, p.z);
    alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(min_distance, 0.001f));
    // The maximum never falls below the minimum: a minimum of 10 with a maximum of 5 gives 10.
    alSourcef(source_, AL_MAX_DISTANCE, std::max(max_distance, min_distance));
    alSourcef(source_, AL_ROLLOFF_FACTOR, spatial ? 1.0f : 0.0f);
}

void AudioVoice::play() {
    if (!source_) return;
    device_.make_current();
    // Resumes a paused source where it stopped, but restarts one that is already playing.
    alSourcePlay(source_);
}

void AudioVoice::stop() {
    if (!source_) return;
    device_.make_current();
    alSourceStop(source_);
}

void AudioVoice::pause() {
    if (!source_) return;
    device_.make_current();
    alSourcePause(source_);
}

bool AudioVoice::playing() const {
    if (!source_) return false;
    device_.make_current();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Paused counts as playing, so AudioSystem does not take a paused sound for a finished one. A
    // source not yet started counts as neither playing nor paused.
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool AudioVoice::paused() const {
    if (!source_) return false;
    device_.make_current();
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

}  // namespace horda
