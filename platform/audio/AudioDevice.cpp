/*
 * Wraps one OpenAL device and its context, either the system's default output or a loopback device
 * that renders into memory. Both ways of opening end in create_context, which makes the context
 * current and sets it up. OpenAL's current context is shared by the process, so the methods that
 * issue AL calls select their own first. Clip samples are uploaded on first use and the buffers
 * are kept by clip id until the destructor deletes them.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include "platform/audio/AudioClip.h"

namespace horda {

std::unique_ptr<AudioDevice> AudioDevice::open_default(std::string& error) {
    // Owned from the start, so each early return below runs the destructor, which closes whatever
    // was opened so far.
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = alcOpenDevice(nullptr);
    if (!d->device_) {
        error = "no sound device";
        return nullptr;
    }
    if (!d->create_context(nullptr, error)) return nullptr;
    ALCint rate = 0;
    // Asks for the rate the device really runs at, since no attributes requested one.
    alcGetIntegerv(d->device_, ALC_FREQUENCY, 1, &rate);
    d->sample_rate_ = rate;
    if (const ALCchar* n = alcGetString(d->device_, ALC_DEVICE_SPECIFIER)) d->name_ = n;
    return d;
}

#ifdef __EMSCRIPTEN__
// The browser's OpenAL (Web Audio underneath) has no extension header and no loopback devices.
std::unique_ptr<AudioDevice> AudioDevice::open_loopback(int, std::string& error) {
    error = "the OpenAL library has no loopback devices";
    return nullptr;
}
#else
std::unique_ptr<AudioDevice> AudioDevice::open_loopback(int sample_rate, std::string& error) {
    // Queried on a null device because the entry points are needed before a loopback device
    // exists.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "the OpenAL library has no loopback devices";
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) {
        error = "the OpenAL library has no loopback entry points";
        return nullptr;
    }
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    d->device_ = open(nullptr);
    if (!d->device_) {
        error = "cannot open a loopback device";
        return nullptr;
    }
    d->loopback_ = true;
    d->sample_rate_ = sample_rate;
    d->name_ = "loopback";
    d->render_fn_ = reinterpret_cast<void (*)(ALCdevice*, void*, int)>(render);
    // Key and value pairs ended by a zero. Stereo floats match the two floats per frame that
    // render() allocates, and HRTF is turned off so the mix stays plain stereo.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_FREQUENCY,
                              sample_rate,
                              ALC_HRTF_SOFT,
                              ALC_FALSE,
                              0};
    if (!d->create_context(attributes, error)) return nullptr;
    return d;
}
#endif

// On failure context_ stays null, and the destructor then only closes the device.
bool AudioDevice::create_context(const int* attributes, std::string& error) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_) {
        error = "cannot create an audio context";
        return false;
    }
    make_current();
    // The distance model belongs to the context, so it can only be set once that context is
    // current.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Pausing is an optional extension; without it both pointers stay unset and pause() and
    // resume() do nothing.
    if (alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) {
        pause_fn_ = reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
        resume_fn_ =
            reinterpret_cast<void (*)(ALCdevice*)>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    }
    return true;
}

// The order matters: buffers are deleted while the context is current, the context is released
// before it is destroyed, and the device closes last because OpenAL will not close one that still
// has contexts.
AudioDevice::~AudioDevice() {
    if (context_) {
        make_current();
        for (const auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

void AudioDevice::make_current() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// Returns the clip's buffer, or 0 when OpenAL refuses it. A failure is not remembered, so the next
// call for that clip tries again.
unsigned AudioDevice::buffer_for(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
    make_current();
    // Clears any error left by earlier calls, which the checks below would otherwise blame on this
    // upload.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes, two per 16-bit sample: one second of stereo at 44100 Hz is 88200
    // samples, or 176400 bytes.
    alBufferData(buffer, format, clip.samples().data(), static_cast<ALsizei>(clip.samples().size() * 2),
                 clip.sample_rate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.id()] = buffer;
    return buffer;
}

void AudioDevice::set_listener_gain(float gain) {
    make_current();
    alListenerf(AL_GAIN, gain);
}

void AudioDevice::set_listener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    make_current();
    const Vec3 p = to_openal(position), f = to_openal(forward), u = to_openal(up);
    alListener3f(AL_POSITION, p.x, p.y, p.z);
    // OpenAL expects the forward vector first, then up, in a single array of six.
    const ALfloat orientation[] = {f.x, f.y, f.z, u.x, u.y, u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

std::vector<float> AudioDevice::render(int frames) {
    // Interleaved left and right: 480 frames give 960 floats. A device that is not a loopback
    // returns them all as silence.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    if (!render_fn_ || frames <= 0) return out;
    make_current();
    render_fn_(device_, out.data(), frames);
    return out;
}

void AudioDevice::pause() {
    if (pause_fn_) pause_fn_(device_);
}

void AudioDevice::resume() {
    if (resume_fn_) resume_fn_(device_);
}

}  // namespace horda
