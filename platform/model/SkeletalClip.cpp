/*
 * Samples a clip into a pose by finding the two keys around a time in each channel and mixing
 * their values. Channels run in order and can share one key look-up, so once share_key_times has
 * run it must run again after the channels or their times change. Joints without a channel keep
 * their pose.
 */
#include "platform/model/SkeletalClip.h"

#include <algorithm>

namespace horda {

namespace {

Quat as_quat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }

}  // namespace

void SkeletalClip::share_key_times() {
    // Channel 0 is not flagged here: a sample needs one real look-up before another channel can
    // reuse it.
    size_t searched = 0;  // the last channel whose keys a sample looks up
    for (size_t k = 1; k < channels.size(); ++k) {
        channels[k].same_times = channels[k].times == channels[searched].times;
        if (!channels[k].same_times) searched = k;
    }
}

void SkeletalClip::sample(float t, std::vector<JointTransform>& pose) const {
    t = std::clamp(t, 0.0f, duration);
    // The key at or before t (i), the next one (j) and how far towards it (0..1).
    size_t i = 0, j = 0;
    float along = 0;
    for (const ClipChannel& c : channels) {
        if (!c.same_times) {
            // Strictly after t, so a key at t itself becomes i. With keys 0, 0.5 and 1, t = 0.6
            // gives i = 1, j = 2, along = 0.2.
            const auto next = std::upper_bound(c.times.begin(), c.times.end(), t);
            along = 0;
            if (next == c.times.begin()) {
                i = j = 0;
            } else if (next == c.times.end()) {
                i = j = c.times.size() - 1;
            } else {
                j = static_cast<size_t>(next - c.times.begin());
                i = j - 1;
                const float span = c.times[j] - c.times[i];
                along = span <= 0 ? 0 : (t - c.times[i]) / span;
            }
        }
        // Skipped only after the look-up, since later channels may reuse its keys.
        if (c.joint < 0 || c.joint >= static_cast<int>(pose.size())) continue;
        const float u = c.interpolation == ClipChannel::Interpolation::Step ? 0 : along;
        const Vec4& a = c.values[i];
        const Vec4& b = c.values[j];
        JointTransform& out = pose[static_cast<size_t>(c.joint)];
        switch (c.path) {
            case ClipChannel::Path::Translation: out.translation = Vec3(a + (b - a) * u); break;
            case ClipChannel::Path::Scale: out.scale = Vec3(a + (b - a) * u); break;
            case ClipChannel::Path::Rotation:
                out.rotation = glm::normalize(u <= 0 ? as_quat(a) : glm::slerp(as_quat(a), as_quat(b), u));
                break;
        }
    }
}

}  // namespace horda
