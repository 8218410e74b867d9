#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace horda {

class Registry;
class SceneObject;

// What a hit sounds like on this object and on everything under it that has no
// ImpactSound of its own: the metal of a car, the wood of a crate, the concrete of the
// level's walls. `play_hit` plays one of `clips` (never the same twice in a row) once,
// 3D at the point hit, from an object of its own (AudioSource::play_at); the point's
// own AudioSource settings are these: `volume`, `min_distance`, `max_distance`,
// `pitch_variation`. An inactive or disabled one counts as absent.
// Level data keys (defaults): "clips" [] (clip names), "volume" 1, "min_distance" 2,
// "max_distance" 60, "pitch_variation" 0.08 (0..0.5)
class ImpactSound : public Component {
public:
    std::vector<AudioClipRef> clips;
    float volume = 1;
    float min_distance = 2;
    float max_distance = 60;
    float pitch_variation = 0.08f;

    // The ImpactSound of `hit` or of its nearest ancestor that has one; null when none.
    static ImpactSound* of(const SceneObject& hit);
    // Plays the impact of `hit` at `point`; false when nothing under it has a sound.
    static bool play_hit(const SceneObject& hit, const Vec3& point);
    void play(const Vec3& point);

    static void register_type(Registry& r);

private:
    uint32_t state_ = 0x1A2B3C4Du;  // xorshift, for the choice of clip
    int last_clip_ = -1;
};

}  // namespace horda
