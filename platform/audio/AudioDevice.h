#pragma once
// An OpenAL Soft device and its context. Either the system's default output or a
// loopback device that renders only when asked (tests). Every call makes this
// device's context current first, so several worlds may each own one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace horda {

class AudioClip;

class AudioDevice {
public:
    // Null with `error` set when there is no usable output (normal on servers and CI).
    static std::unique_ptr<AudioDevice> open_default(std::string& error);
    // A device that mixes into memory: stereo float frames at `sample_rate`.
    static std::unique_ptr<AudioDevice> open_loopback(int sample_rate, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void make_current() const;
    bool is_loopback() const { return loopback_; }
    int sample_rate() const { return sample_rate_; }
    const std::string& name() const { return name_; }

    // The device's buffer holding `clip`, made on first use; 0 when it could not be made.
    unsigned buffer_for(const AudioClip& clip);

    void set_listener_gain(float gain);
    // Position and orientation in engine space (left-handed, +Z forward).
    void set_listener(const Vec3& position, const Vec3& forward, const Vec3& up);

    // Loopback only: mixes `frames` stereo frames (interleaved left, right).
    std::vector<float> render(int frames);

    // Stops and resumes the whole mix (app in the background).
    void pause();
    void resume();

private:
    AudioDevice() = default;
    bool create_context(const int* attributes, std::string& error);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    int sample_rate_ = 0;
    std::string name_;
    std::map<uint64_t, unsigned> buffers_;
    void (*render_fn_)(ALCdevice*, void*, int) = nullptr;
    void (*pause_fn_)(ALCdevice*) = nullptr;
    void (*resume_fn_)(ALCdevice*) = nullptr;
};

// Engine space to OpenAL's right-handed space.
inline Vec3 to_openal(const Vec3& v) { return Vec3(v.x, v.y, -v.z); }

}  // namespace horda
