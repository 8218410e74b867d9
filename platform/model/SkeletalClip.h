#pragma once
// A clip of a model: keyed translations, rotations and scales of its joints, sampled
// into a pose. Keys interpolate linearly (rotations by spherical interpolation) or
// hold until the next key (step); a time before the first or after the last key
// holds that key.
#include <string>
#include <vector>

#include "platform/model/Skeleton.h"

namespace horda {

struct ClipChannel {
    enum class Path { Translation, Rotation, Scale };
    enum class Interpolation { Linear, Step };
    int joint = 0;
    Path path = Path::Translation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;  // increasing, at least one
    std::vector<Vec4> values;  // one per time: xyz, or a quaternion (x, y, z, w)
    // Keyed at the same times as the last channel before it that is not (set by
    // share_key_times): a sample reuses that channel's key look-up.
    bool same_times = false;
};

class SkeletalClip {
public:
    std::string name;
    float duration = 0;  // the last key's time
    std::vector<ClipChannel> channels;

    // Writes the keyed joints of `pose` at clip time `t` (clamped to 0..duration);
    // joints no channel keys keep their value.
    void sample(float t, std::vector<JointTransform>& pose) const;
    // Marks the channels keyed at the same times as one before them, so a sample looks
    // their keys up once (a baked clip keys every channel on every frame).
    void share_key_times();
};

}  // namespace horda
