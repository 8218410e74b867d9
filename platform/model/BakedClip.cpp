/*
 * Samples a clip at fixed steps into flat arrays that playback indexes by frame. bake() fills
 * local transforms, model-space joint matrices and skin bones, each array laid out frame after
 * frame, and frame_at() turns a clip time into the index the accessors take. bytes_for() gives the
 * size beforehand, so a caller can refuse a clip before anything is allocated.
 */
#include "platform/model/BakedClip.h"

#include <algorithm>
#include <cmath>

#include "platform/model/Model.h"

namespace horda {

// A clip of 0.5 s gives ceil(30 - 0.001) + 1 = 31 frames, and one of no length gives 1. The small
// subtraction keeps a product rounded just above a whole number from adding a frame.
int BakedClip::frames_for(float duration) {
    // Frames at 0, 1/kRate, ... and the last key's time (a clamped clip ends on its last key).
    return static_cast<int>(std::ceil(std::max(duration, 0.0f) * kRate - 1e-3f)) + 1;
}

size_t BakedClip::bones_per_frame(const Model& model) {
    size_t bones = 0;
    // A skin used by two meshes counts twice, since its bones are relative to each mesh's own
    // node.
    for (const ModelMesh& mesh : model.meshes)
        if (mesh.skin >= 0) bones += model.skins[static_cast<size_t>(mesh.skin)].joints.size();
    return bones;
}

size_t BakedClip::bytes_for(const Model& model, float duration) {
    const size_t joints = static_cast<size_t>(model.skeleton.size());
    return static_cast<size_t>(frames_for(duration)) *
           (joints * (sizeof(JointTransform) + sizeof(Mat4)) + bones_per_frame(model) * sizeof(Mat4));
}

void BakedClip::bake(const Model& model, const SkeletalClip& clip) {
    const Skeleton& skeleton = model.skeleton;
    duration_ = std::max(clip.duration, 0.0f);
    frames_ = frames_for(duration_);
    joints_ = static_cast<size_t>(skeleton.size());
    bones_per_frame_ = bones_per_frame(model);
    bone_offset_.assign(model.meshes.size(), -1);
    // first is the running total of bones, so meshes with skins of 20 and 30 joints start at 0 and
    // 20 within a frame.
    for (size_t k = 0, first = 0; k < model.meshes.size(); ++k) {
        const int skin = model.meshes[k].skin;
        if (skin < 0) continue;
        bone_offset_[k] = static_cast<long>(first);
        first += model.skins[static_cast<size_t>(skin)].joints.size();
    }
    const size_t frames = static_cast<size_t>(frames_);
    locals_.resize(frames * joints_);
    joints_matrices_.resize(frames * joints_);
    bones_.resize(frames * bones_per_frame_);
    std::vector<JointTransform> pose;
    std::vector<Mat4> matrices;
    for (int f = 0; f < frames_; ++f) {
        // Reset for each frame, so nothing sampled for the previous one carries over.
        pose = skeleton.rest;
        clip.sample(time_of(f), pose);
        skeleton.model_matrices(pose, matrices);
        std::copy(pose.begin(), pose.end(), locals_.begin() + static_cast<long>(at(f, joints_)));
        std::copy(matrices.begin(), matrices.end(),
                  joints_matrices_.begin() + static_cast<long>(at(f, joints_)));
        // Advances mesh by mesh in the same order as bone_offset_ was filled; the two loops must
        // agree.
        Mat4* out = bones_.data() + at(f, bones_per_frame_);
        for (const ModelMesh& mesh : model.meshes) {
            if (mesh.skin < 0) continue;
            model.skin_bones(mesh, matrices.data(), out);
            out += model.skins[static_cast<size_t>(mesh.skin)].joints.size();
        }
    }
}

int BakedClip::frame_at(float t) const {
    if (!(t > 0)) return 0;  // before the start, or not a number
    // Adding a half rounds to the nearest frame: t = 0.51 gives 30.6 + 0.5, so frame 31. The
    // result stays within the last frame.
    return std::min(static_cast<int>(std::min(t, duration_) * kRate + 0.5f), frames_ - 1);
}

// The last frame may fall short of a full step: for 0.505 s, frame 31 is sampled at 0.505 and not
// at 0.5167.
float BakedClip::time_of(int frame) const { return std::min(static_cast<float>(frame) / kRate, duration_); }

const Mat4* BakedClip::bones(int frame, size_t mesh) const {
    const long first = bone_offset_[mesh];
    return first < 0 ? nullptr : &bones_[at(frame, bones_per_frame_) + static_cast<size_t>(first)];
}

size_t BakedClip::bytes() const {
    return locals_.size() * sizeof(JointTransform) +
           (joints_matrices_.size() + bones_.size()) * sizeof(Mat4) + bone_offset_.size() * sizeof(long);
}

}  // namespace horda
