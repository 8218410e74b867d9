#pragma once
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"

namespace horda {

class Registry;

// Plays clips at its object's position (or flat, as 2D sound).
// Level data keys (defaults):
//   "clip" null             -- the source's own clip ("sounds/NAME", "NAME" or "NAME.ogg")
//   "loop" false, "volume" 1, "pitch" 1, "mute" false
//   "music" false           -- true: the music volume applies, otherwise the effects volume
//   "play_on_awake" true    -- play the clip each time the source becomes active and enabled
//   "spatial" false         -- true: 3D at the object's position, fading from
//   "min_distance" 1 to "max_distance" 500 (inverse distance, clamped: full volume up to
//   min_distance, half at twice it, a tenth at ten times it, and no quieter past
//   max_distance)
//   "pitch_variation" 0     -- each play and one-shot takes the pitch times a factor drawn
//                              in [1 - v, 1 + v] (0..0.5): the same clip never repeats exactly
//   "random_start" false    -- a looping clip starts at a random point of itself, so many
//                              sources looping one clip are not heard in unison
// Disabling the source (or its object) stops its sounds.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool music = false;
    bool play_on_awake = true;
    bool spatial = false;
    float min_distance = 1;
    float max_distance = 500;
    float pitch_variation = 0;
    bool random_start = false;

    // Plays `clip` from its start (restarting it when it already plays).
    void play();
    // Plays another clip once over whatever plays; the source's volume and pitch apply.
    void play_one_shot(const AudioClipRef& one_shot, float volume_scale = 1.0f);
    void stop();  // the clip and every one-shot
    void pause();
    void unpause();
    bool is_playing() const;

    // Plays `clip` once at `position` (3D, from an object of its own that is removed when
    // the clip ends): a sound with no source to play it, such as a shot hitting a wall.
    // Null without a clip.
    static AudioSource* play_at(World& world, const AudioClipRef& clip, const Vec3& position, float volume,
                                float min_distance, float max_distance, float pitch_variation = 0);

    void on_enable() override;
    void on_disable() override;

    static void register_type(Registry& r);
};

}  // namespace horda
