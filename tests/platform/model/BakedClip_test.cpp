// Baked clips: every shipped model's clips, baked as the model is read, hold at each
// frame the pose sampled straight from the clip at that frame's time, with the bone
// palettes the shader gets; any clip time finds the frame nearest it, clamped at the
// clip's ends as sampling is.
#include <gtest/gtest.h>

// GCC 12 at -O2 sees string concatenations of the asset paths below as out of bounds
// inside the standard library (a known false positive).
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/Services.h"
#include "platform/render/ModelLibrary.h"

namespace horda {
namespace {

namespace fs = std::filesystem;

// Every shipped model that has clips.
std::vector<std::shared_ptr<const Model>> animated_models(ModelLibrary& library) {
    // Reads the models from the source tree by file name without ".glb". Directory order is
    // unspecified, so the names are sorted to visit the models in the same order on each run.
    Assets assets;
    assets.roots = {HORDA_SOURCE_ASSETS};
    std::vector<std::shared_ptr<const Model>> models;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(HORDA_SOURCE_ASSETS "/models"))
        if (e.path().extension() == ".glb") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        if (auto m = library.get(assets, name); !m->clips.empty()) models.push_back(m);
    return models;
}

// Compares element by element and keeps the worst of the 16, so one wrong entry can't be averaged
// away.
float largest_difference(const Mat4& a, const Mat4& b) {
    float d = 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) d = std::max(d, std::abs(a[c][r] - b[c][r]));
    return d;
}

TEST(BakedClip, EveryShippedClipHoldsTheSampledPoseAtEachFrame) {
    ModelLibrary library;
    const auto models = animated_models(library);
    EXPECT_GE(models.size(), 11u) << "six zombies and five guns at least";
    std::vector<JointTransform> pose;
    std::vector<Mat4> joints;
    for (const auto& m : models) {
        // Clips and bakes are paired by index below, so their counts must match before either is
        // read.
        ASSERT_EQ(m->baked.size(), m->clips.size()) << m->name;
        for (size_t c = 0; c < m->clips.size(); ++c) {
            SCOPED_TRACE(m->name + " " + m->clips[c].name);
            const SkeletalClip& clip = m->clips[c];
            const BakedClip& baked = m->baked[c];
            ASSERT_GE(baked.frames(), 2);
            EXPECT_FLOAT_EQ(baked.time_of(baked.frames() - 1), clip.duration)
                << "the last frame is the last key";
            // A clip need not last a whole number of steps. The last frame is put on the last key,
            // so the gap before it may be shorter than 1 / kRate but not longer.
            EXPECT_LT(clip.duration - baked.time_of(baked.frames() - 2), 1 / BakedClip::kRate + 1e-4f);
            for (int f = 0; f < baked.frames(); ++f) {
                // Begins from the rest pose at each frame, so that nothing sampled for the frame
                // before carries over.
                pose = m->skeleton.rest;
                clip.sample(baked.time_of(f), pose);
                m->skeleton.model_matrices(pose, joints);
                float worst = 0;
                for (size_t j = 0; j < pose.size(); ++j) {
                    const JointTransform& b = baked.locals(f)[j];
                    // The quaternions q and -q are the same rotation, so the size of their dot
                    // product is compared with 1: equal rotations give 0 whichever sign was
                    // stored.
                    worst = std::max({worst, glm::distance(b.translation, pose[j].translation),
                                      glm::distance(b.scale, pose[j].scale),
                                      1 - std::abs(glm::dot(b.rotation, pose[j].rotation)),
                                      largest_difference(baked.joints(f)[j], joints[j])});
                }
                for (size_t k = 0; k < m->meshes.size(); ++k) {
                    const ModelMesh& mesh = m->meshes[k];
                    // A mesh without a skin has no bone palette, and asking for one must give
                    // null.
                    if (mesh.skin < 0) {
                        EXPECT_EQ(baked.bones(f, k), nullptr);
                        continue;
                    }
                    const ModelSkin& skin = m->skins[static_cast<size_t>(mesh.skin)];
                    // A bone matrix takes a vertex from the mesh's bind pose into the joint's
                    // space, out through the posed joint into model space, and back into the space
                    // of the node that carries the mesh. Leaving out that last step would apply
                    // the node's place twice when the mesh is drawn under it.
                    const Mat4 node_inverse = glm::inverse(joints[static_cast<size_t>(mesh.node)]);
                    for (size_t j = 0; j < skin.joints.size(); ++j)
                        worst = std::max(
                            worst,
                            largest_difference(baked.bones(f, k)[j],
                                               node_inverse * joints[static_cast<size_t>(skin.joints[j])] *
                                                   skin.inverse_bind[j]));
                }
                ASSERT_LT(worst, 1e-4f) << "frame " << f;
            }
        }
    }
}

TEST(BakedClip, AnyTimeFindsTheNearestFrameClampedAtTheEnds) {
    ModelLibrary library;
    // The nearest frame is at most half a step away; the small extra allows for rounding.
    const float half_frame = 0.5f / BakedClip::kRate + 1e-5f;
    for (const auto& m : animated_models(library)) {
        for (size_t c = 0; c < m->clips.size(); ++c) {
            SCOPED_TRACE(m->name + " " + m->clips[c].name);
            const BakedClip& baked = m->baked[c];
            const float d = m->clips[c].duration;
            const int last = baked.frames() - 1;
            // The step does not divide the frame spacing, so the times fall at many places between
            // frames. The range runs 0.1 s past both ends to cover clamping.
            for (float t = -0.1f; t < d + 0.1f; t += 0.0037f) {
                const int f = baked.frame_at(t);
                ASSERT_TRUE(f >= 0 && f <= last) << t;
                ASSERT_LE(std::abs(baked.time_of(f) - std::clamp(t, 0.0f, d)), half_frame) << t;
            }
            // NaN and infinity are here because converting them straight to an int is undefined in
            // C++: NaN must give the first frame, and infinity the last.
            const struct {
                float t;
                int frame;
            } ends[] = {{0, 0},    {-5, 0},       {std::numeric_limits<float>::quiet_NaN(), 0},
                        {d, last}, {d + 5, last}, {std::numeric_limits<float>::infinity(), last}};
            for (const auto& e : ends) EXPECT_EQ(baked.frame_at(e.t), e.frame) << e.t;
        }
    }
}

}  // namespace
}  // namespace horda
