#pragma once
// Sound output for the world, over OpenAL Soft. Without a sound device (servers, CI,
// headless runs) everything still works and stays silent: sources keep their state
// and report playing for the length of their clips. Tests switch to a loopback
// device and render what was played.
//
// Each frame (after the components' steps) the listener follows the first active
// AudioListener and every playing source takes its volume, pitch, loop flag and
// position from its AudioSource. Sounds of a source that is destroyed or disabled stop.
// When the device runs out of sources, a new sound takes the source of the one-shot
// that ends first (that one goes on silently); with no one-shot playing, it is dropped.
// Looping clips (a horde's groans) hold at most kMaxLoopingVoices device sources, given
// each frame to the sources nearest the listener; the others loop on silently and take
// a source again when they come near, at the point the loop has reached meanwhile.
// A source's `pitch_variation` draws a pitch factor for each play and each one-shot, and
// `random_start` starts a loop at a random point; the draws come from the audio system's
// own random numbers, so they never change what the game's seeded random numbers give.
// The game can hold every sound that plays (a pause panel, an advert on screen): those
// sounds pause until the last holder lets go. A holder holds either what plays now (sounds
// started meanwhile, the pause panel's clicks, play) or new sounds too (nothing of the
// game sounds under an advert, also from a scene loaded meanwhile).
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace horda {

class AudioClip;
class AudioDevice;
class AudioListener;
class AudioSource;
class AudioVoice;
class Registry;

class AudioSystem : public System {
public:
    static constexpr int kMaxLoopingVoices = 24;

    // `open_device`: try the system's default output; false runs silent from the start.
    explicit AudioSystem(bool open_device);
    ~AudioSystem() override;

    bool has_device() const { return device_ != nullptr; }
    // Why there is no device ("" when there is one, or when none was asked for).
    const std::string& device_error() const { return device_error_; }
    // Replaces the output with a loopback device that mixes only on render(); sounds
    // playing at that moment are dropped. False (and silent) when OpenAL has none.
    bool use_loopback(int sample_rate = 44100);
    // Loopback only: mixes `frames` stereo frames, interleaved; zeros otherwise.
    std::vector<float> render(int frames);
    using System::render;  // the frame's render step (unused here) stays visible beside it

    // The global volume, 0..1, applied over every source.
    void set_listener_volume(float volume);
    float listener_volume() const { return listener_volume_; }
    // The player's volumes, 0..1 each: music over sources marked `music`, effects over
    // every other source (both under the listener volume).
    void set_group_volumes(float music, float effects);
    float music_volume() const { return music_volume_; }
    float effects_volume() const { return effects_volume_; }

    AudioClipLibrary& clips() { return clips_; }

    enum class Hold { Playing, Everything };
    // `holder` ("pausa", "advert"...) holds, or lets go of, the sounds playing now and,
    // with Hold::Everything, the ones started while it holds. Holding twice, or letting
    // go of what is not held, changes nothing.
    void hold(const std::string& holder, bool held, Hold what = Hold::Playing);
    bool holding() const { return !holders_.empty(); }

    // ---- Used by AudioSource ----
    void play(AudioSource& source);
    void play_one_shot(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volume_scale);
    void stop(AudioSource& source);
    void pause(AudioSource& source);
    void unpause(AudioSource& source);
    bool is_playing(const AudioSource& source) const;
    // Sounds alive right now (the source's clip and its one-shots), for tests and the console.
    size_t voice_count() const;
    // The source's own clip plays on a device source now (not silently).
    bool holds_voice(const AudioSource& source) const;

    void update(World& world) override;
    void app_paused(World& world, bool paused) override;

private:
    struct OneShot {
        std::unique_ptr<AudioVoice> voice;  // null when silent
        float volume_scale = 1;
        float pitch_scale = 1;    // drawn from the source's pitch_variation
        double silent_until = 0;  // unscaled time the clip would end, when silent
        bool held = false;        // paused by a holder
    };
    struct Channel {
        Ref<AudioSource> owner;
        std::unique_ptr<AudioVoice> main;
        bool main_active = false;  // playing (or paused) the source's clip
        bool main_paused = false;
        bool main_held = false;   // paused by a holder
        double silent_until = 0;  // < 0: looping
        float main_pitch_scale = 1;
        double loop_started = 0;  // unscaled time the loop's first sample played ...
        double loop_offset = 0;   // ... from this point of the clip (seconds)
        std::vector<OneShot> shots;
    };

    Channel& channel_for(AudioSource& source);
    const Channel* find_channel(const AudioSource& source) const;
    // Null when silent, or when the device is out of sources and no one-shot can give way.
    std::unique_ptr<AudioVoice> make_voice(const AudioClip& clip);
    // Frees the source of the one-shot that ends first; false when none has one.
    bool silence_oldest_one_shot();
    void apply(Channel& ch, const AudioSource& source) const;
    void follow_listener(World& world);
    // Gives the looping voices to the sources nearest the listener.
    void share_looping_voices();
    static double now(const AudioSource& source);
    float draw_pitch_scale(const AudioSource& source);
    // Where a loop that started at `ch.loop_started` stands now, in seconds of its clip.
    double loop_position(const Channel& ch, const AudioSource& source, const AudioClip& clip) const;

    std::unique_ptr<AudioDevice> device_;
    std::string device_error_;
    float music_volume_ = 1;
    float effects_volume_ = 1;
    float listener_volume_ = 1;
    bool app_paused_ = false;
    std::map<std::string, Hold> holders_;
    bool holds_new_sounds() const;
    AudioClipLibrary clips_;
    std::unordered_map<uint32_t, Channel> channels_;  // by the source's handle index
    Ref<AudioListener> listener_;
    struct Looping {
        float distance;
        uint32_t index;
        Channel* channel;
    };
    std::vector<Looping> looping_;  // scratch of share_looping_voices
    Random random_{0x5EEDA0D1u};
};

void register_audio_types(Registry& registry);

}  // namespace horda
