#pragma once
// A clip: keyframed local transforms of named parts below the animated object, and
// events at clip times. Level data (inline, or assets/animations/NAME.json):
//   {
//     "length": 1.0,           -- seconds; default: the last key's time
//     "loop": false,
//     "parts": {               -- "" is the animated object itself, "A/B" a descendant
//       "Slide": {"position": [[0, [0, 0, 0]], [0.1, [0, 0, -0.04]]],
//                 "rotation": [[0, [0, 0, 0]], [0.5, [30, 0, 0]]],   -- Euler degrees
//                 "scale":    [[0, [1, 1, 1]]]}
//     },
//     "events": [{"time": 0.3, "op": "CartuchoSaleOn"}, {"time": 0.5, "op": "Name", "arg": 2}],
//     "model_clip": "Walk"     -- also plays this clip of the animated object's model
//   }                          -- (a ModelRenderer on it or below), at the same clip time;
//                              -- "length" is then required (the model clip's duration)
//   "ground_speed": 1.15       -- metres per second the feet travel at speed 1 (0: none),
//                              -- so game code can match the clip to how fast the object moves
// Keys interpolate linearly (Euler angles component by component, so a key may turn
// past 180 degrees) and hold their value before the first and after the last key.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace horda {

// A refused clip or controller; the message says where inside the data.
class AnimationDataError : public std::runtime_error {
public:
    explicit AnimationDataError(const std::string& m) : std::runtime_error(m) {}
};

enum class TrackProperty { Position, Rotation, Scale };

struct Keyframe {
    float time = 0;
    Vec3 value{0};
};

struct AnimationTrack {
    std::string part;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time, at least one

    Vec3 sample(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string op;
    Json argument;  // null: the operation takes no argument
};

class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time
    std::string model_clip;              // "" when the clip poses no model
    float ground_speed = 0;              // m/s of the feet at speed 1, 0 when not given

    // Throws AnimationDataError.
    static AnimationClip from_json(const Json& j, const std::string& name);

    // Local clip time for an unwrapped play time (wraps when looping, holds at the end otherwise).
    float local_time(double play_time) const;
    // Every event passed when play time goes from `from` to `to` (from < t <= to on the
    // unwrapped time line, so a looping clip passes its events once per loop), in order.
    // `out` gets (occurrence time on the play time line, event index).
    void passed_events(double from, double to, std::vector<std::pair<double, size_t>>& out) const;
};

}  // namespace horda
