/*
 * Poses a skeleton at a moment of a clip by finding, for each channel, the two keys around that
 * time and blending them into one part of one joint. Parts without a channel keep what the caller
 * put in the pose.
 */
#include "platform/animation/SkeletalClip.h"

#include <algorithm>

namespace horda {

namespace {

// Key values hold x, y, z, w, while the Quat constructor takes w first.
Quat as_quat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

}  // namespace

void SkeletalClip::sample(float t, std::vector<JointTransform>& pose) const {
    t = std::clamp(t, 0.0f, duration);
    for (const ClipChannel& c : channels) {
        // A clip may name joints this pose lacks; those channels are skipped.
        if (c.joint < 0 || c.joint >= static_cast<int>(pose.size())) continue;
        // The key at or before t, and how far towards the next one.
        const auto next = std::upper_bound(c.times.begin(), c.times.end(), t);
        size_t i = 0, j = 0;
        float u = 0;
        if (next == c.times.begin()) {
            i = j = 0;
        } else if (next == c.times.end()) {
            i = j = c.times.size() - 1;
        } else {
            // With keys at 0, 0.5 and 1 and t = 0.6, j is 2, i is 1 and u is 0.2.
            j = static_cast<size_t>(next - c.times.begin());
            i = j - 1;
            const float span = c.times[j] - c.times[i];
            u = c.interpolation == ClipChannel::Interpolation::Step || span <= 0 ? 0 : (t - c.times[i]) / span;
        }
        const Vec4& a = c.values[i];
        const Vec4& b = c.values[j];
        JointTransform& out = pose[static_cast<size_t>(c.joint)];
        switch (c.path) {
            case ClipChannel::Path::Translation:
                out.translation = Vec3(a + (b - a) * u);
                break;
            case ClipChannel::Path::Scale:
                out.scale = Vec3(a + (b - a) * u);
                break;
            case ClipChannel::Path::Rotation:
                out.rotation = glm::normalize(u <= 0 ? as_quat(a) : glm::slerp(as_quat(a), as_quat(b), u));
                break;
        }
    }
}

}  // namespace horda
