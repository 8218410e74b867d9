#pragma once
// One OpenAL source, owned: made on a device's context and deleted with it.
#include "platform/core/Math.h"

namespace horda {

class AudioDevice;

class AudioVoice {
public:
    explicit AudioVoice(AudioDevice& device);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // False when the device had no source left; such a voice stays silent.
    bool valid() const { return source_ != 0; }

    void set_buffer(unsigned buffer);
    void set_gain(float gain);
    void set_pitch(float pitch);
    void set_looping(bool loop);
    // Where in its buffer the voice plays from (seconds); set before play().
    void set_offset(float seconds);
    // 2D voices follow the listener; spatial ones sit at `position` (engine space).
    void set_spatial(bool spatial, const Vec3& position, float min_distance, float max_distance);
    void play();
    void stop();
    void pause();
    bool playing() const;  // playing or paused
    bool paused() const;

private:
    AudioDevice& device_;
    unsigned source_ = 0;
};

}  // namespace horda
