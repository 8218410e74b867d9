#pragma once
// A clip of a model worked out once, when the model is read, at a fixed rate of frames:
// each frame holds the joints' local transforms, their model-space matrices and the
// bone palette of every skinned mesh. Every object that plays the clip shares them: a
// pose of one clip is a look-up of the nearest frame (half a frame, 1/120 s, from the
// exact time at most), a cross-fade blends two frames' local transforms.
#include <cstddef>
#include <vector>

#include "platform/model/SkeletalClip.h"

namespace horda {

class Model;

class BakedClip {
public:
    static constexpr float kRate = 60;  // frames per second of clip time

    // The memory a clip lasting `duration` seconds takes baked, for `model`.
    static size_t bytes_for(const Model& model, float duration);
    // Samples `clip` of `model`, whose skeleton and meshes are read.
    void bake(const Model& model, const SkeletalClip& clip);

    int frames() const { return frames_; }
    // The frame nearest clip time `t` (clamped to the clip, as sampling it is).
    int frame_at(float t) const;
    // The clip time that frame was sampled at.
    float time_of(int frame) const;
    const JointTransform* locals(int frame) const { return &locals_[at(frame, joints_)]; }
    const Mat4* joints(int frame) const { return &joints_matrices_[at(frame, joints_)]; }
    // The bones of skinned mesh `mesh` (an index into the model's meshes), joint space to
    // the mesh node's space; nullptr for a mesh without a skin.
    const Mat4* bones(int frame, size_t mesh) const;
    // Memory the frames take.
    size_t bytes() const;

private:
    static int frames_for(float duration);
    static size_t bones_per_frame(const Model& model);
    size_t at(int frame, size_t per_frame) const { return static_cast<size_t>(frame) * per_frame; }

    float duration_ = 0;
    int frames_ = 0;
    size_t joints_ = 0;
    size_t bones_per_frame_ = 0;
    std::vector<JointTransform> locals_;
    std::vector<Mat4> joints_matrices_;
    std::vector<Mat4> bones_;
    std::vector<long> bone_offset_;  // per mesh: its first bone in a frame, -1 without a skin
};

}  // namespace horda
