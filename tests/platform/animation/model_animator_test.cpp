// Animators posing a skinned model: the state's model clip at the state's clip time,
// the two poses blended over a cross-fade, attached children following their joint,
// and level data naming clips, joints, children or models that are not there refused.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Services.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

std::string zombie_scene(const std::string& walk_clip = "Walk",
                         const std::string& attach = R"({"Cabeza": "head"})",
                         const std::string& model = "zombie_a") {
    return R"({"objects": [{"name": "Z", "components": [{"type": "Animator", "controller": {
        "parameters": {"dead": "trigger"},
        "states": [{"name": "Walk", "clip": {"length": 1.2, "loop": true, "model_clip": ")" +
           walk_clip + R"("}},
                   {"name": "Dead", "clip": {"length": 1.1, "model_clip": "Death"}}],
        "transitions": [{"from": "*", "to": "Dead", "conditions": [{"trigger": "dead"}], "duration": 0.5}]}}],
      "children": [{"name": "Body", "components": [{"type": "ModelRenderer", "model": ")" +
           model + R"(", "attach": )" + attach + R"(}],
        "children": [{"name": "Cabeza", "position": [0, 1.66, 0.01]}]}]}]})";
}

// The head joint (model space) of a pose sampled straight from the model's clips.
Vec3 head_of(const Model& m, const std::vector<JointTransform>& pose) {
    std::vector<Mat4> joints;
    m.skeleton.model_matrices(pose, joints);
    return Vec3(joints[static_cast<size_t>(m.skeleton.find("head"))][3]);
}
std::vector<JointTransform> sampled(const Model& m, const char* clip, float t) {
    std::vector<JointTransform> pose = m.skeleton.rest;
    m.clips[static_cast<size_t>(m.find_clip(clip))].sample(t, pose);
    return pose;
}

class ModelAnimator : public ::testing::Test {
protected:
    void SetUp() override {
        tw.set_dt(0.05f);
        tw.load_text(zombie_scene());
        model = tw.get<ModelRenderer>("/Z/Body");
        ASSERT_NE(model, nullptr);
        m = model->model.model.get();
        ASSERT_NE(m, nullptr);
    }
    Vec3 head_now() {
        return Vec3(model->joint_matrices()[static_cast<size_t>(m->skeleton.find("head"))][3]);
    }

    TestWorld tw;
    ModelRenderer* model = nullptr;
    const Model* m = nullptr;
};

TEST_F(ModelAnimator, PosesTheStateClipAndBlendsBothPosesDuringAFade) {
    tw.frames(6);  // 0.3 s of Walk
    const Vec3 walk = head_of(*m, sampled(*m, "Walk", 0.3f));
    EXPECT_NEAR(glm::distance(head_now(), walk), 0, 1e-4f);

    tw.get<Animator>("/Z")->set_trigger("dead");
    tw.frames(1);  // the transition starts
    tw.frames(5);  // half of the 0.5 s fade
    ASSERT_TRUE(tw.get<Animator>("/Z")->in_transition());
    const auto from = sampled(*m, "Walk", 0.6f);
    const auto to = sampled(*m, "Death", 0.25f);
    std::vector<JointTransform> mixed(from.size());
    for (size_t i = 0; i < from.size(); ++i) mixed[i] = blend(from[i], to[i], 0.5f);
    EXPECT_NEAR(glm::distance(head_now(), head_of(*m, mixed)), 0, 0.02f);
    EXPECT_GT(glm::distance(head_now(), head_of(*m, to)), 0.02f) << "not a cut";
}

TEST_F(ModelAnimator, PosesTheClipThroughItsLoopAndHoldsTheEndOfAClampedOne) {
    const struct {
        const char* what;
        bool dies;  // at the start
        int frames;
        const char* clip;
        float t;
    } cases[] = {
        {"walking", false, 6, "Walk", 0.3f},
        {"walking past the end of the loop", false, 31, "Walk", 0.35f},
        {"lying dead past the end of the fall", true, 40, "Death", 1.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld world;
        world.set_dt(0.05f);
        world.load_text(zombie_scene());
        auto* zombie = world.get<ModelRenderer>("/Z/Body");
        if (c.dies) world.get<Animator>("/Z")->set_trigger("dead");
        world.frames(c.frames);
        const Vec3 head(zombie->joint_matrices()[static_cast<size_t>(m->skeleton.find("head"))][3]);
        EXPECT_NEAR(glm::distance(head, head_of(*m, sampled(*m, c.clip, c.t))), 0, 1e-4f);
    }
}

// A model changed while it plays (as the level editor does) is posed from its own
// clips at once; one with fewer joints leaves the children bound to joints it lacks
// where they are.
TEST_F(ModelAnimator, AModelSwappedInPlayIsPosedFromItsOwnClips) {
    Assets assets;
    assets.roots = {HORDA_SOURCE_ASSETS};
    tw.frames(6);
    {
        ModelLibrary only_here;  // the renderer holds the model's only reference
        model->model = ModelRef{"zombie_b", only_here.get(assets, "zombie_b")};
    }
    const Model* b = model->model.model.get();
    tw.frames(2);  // Walk at 0.4 s
    EXPECT_NEAR(glm::distance(head_now(), head_of(*b, sampled(*b, "Walk", 0.4f))), 0, 1e-4f);
    EXPECT_GT(glm::distance(head_of(*b, sampled(*b, "Walk", 0.4f)), head_of(*m, sampled(*m, "Walk", 0.4f))),
              1e-3f)
        << "the two models differ";

    model->model =
        ModelRef{"crate", tw->system<RenderSystem>()->models().get(assets, "crate")};  // zombie_b freed
    SceneObject* cabeza = tw.find("/Z/Body/Cabeza");
    const Vec3 zone = cabeza->local_position();
    tw.frames(3);
    EXPECT_EQ(model->joint_matrices().size(), 1u);
    EXPECT_EQ(cabeza->local_position(), zone);

    model->model = ModelRef{"zombie_a", tw->system<RenderSystem>()->models().get(assets, "zombie_a")};
    tw.frames(1);  // Walk at 0.6 s
    EXPECT_NEAR(glm::distance(head_now(), head_of(*m, sampled(*m, "Walk", 0.6f))), 0, 1e-4f);
    const float offset_at_rest = glm::distance(Vec3(0, 1.66f, 0.01f), head_of(*m, m->skeleton.rest));
    EXPECT_NEAR(glm::distance(cabeza->local_position(), head_now()), offset_at_rest, 1e-3f)
        << "the head zone is on the head again";
    EXPECT_GT(glm::distance(cabeza->local_position(), zone), 1e-3f);
}

TEST_F(ModelAnimator, AttachedHeadZoneFollowsTheAnimatedHead) {
    SceneObject* cabeza = tw.find("/Z/Body/Cabeza");
    const Vec3 offset_at_rest = cabeza->local_position() - head_now();
    tw.get<Animator>("/Z")->set_trigger("dead");
    tw.frames(40);  // well past the fall
    EXPECT_LT(cabeza->position().y, 0.5f) << "the head zone lies on the ground with the head";
    EXPECT_LT(head_now().y, 0.5f);
    // Still on the head: as far from the head joint as at rest.
    EXPECT_NEAR(glm::distance(cabeza->local_position(), head_now()), glm::length(offset_at_rest), 1e-3f);
}

// A model the camera does not see is posed only when drawn or read, and one far in view
// is drawn in a pose worked out every second or fourth frame: its attached head zone
// catches up as often, a model near in view moves it at once, and its joints read right
// whenever asked.
TEST(ModelAnimatorView, OutOfViewOrFarTheHeadZoneCatchesUpEveryFewFrames) {
    const struct {
        const char* what;
        float distance;  // of the camera, in front of the zombie
        bool behind;     // the camera looks away
        unsigned interval;
    } cases[] = {
        {"near in view", 6, false, 1},
        {"behind the camera", 6, true, 4},
        {"in view at 20 m", 20, false, 2},
        {"in view at 40 m", 40, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld tw;
        tw.set_dt(0.05f);
        std::string scene = zombie_scene();
        scene.insert(scene.size() - 2, R"(, {"name": "Ojo", "position": [0, 1.6, )" +
                                           std::to_string(-c.distance) + R"(], "rotation": [0, )" +
                                           (c.behind ? "180" : "0") +
                                           R"(, 0], "components": [{"type": "Camera"}]})");
        tw.load_text(scene);
        auto* model = tw.get<ModelRenderer>("/Z/Body");
        SceneObject* cabeza = tw.find("/Z/Body/Cabeza");
        const Model& m = *model->model.model;
        const size_t head = static_cast<size_t>(m.skeleton.find("head"));
        tw.frames(2);
        EXPECT_EQ(model->out_of_view(), c.behind);
        EXPECT_EQ(model->pose_interval(), c.interval);
        tw.get<Animator>("/Z")->set_trigger("dead");
        int lagging = 0, longest = 0;
        for (int f = 0; f < 24; ++f) {
            tw.frames(1);
            // Where the frame left the head zone, against this frame's pose (reading the
            // joints works the pose out, and moves the zone too).
            const Vec3 zone = cabeza->local_position();
            const bool follows = glm::distance(zone, Vec3(model->joint_matrices()[head][3])) < 0.2f;
            lagging = follows ? 0 : lagging + 1;
            longest = std::max(longest, lagging);
        }
        EXPECT_LE(longest, static_cast<int>(c.interval) - 1)
            << "at most a frame less than the interval behind";
        if (c.interval > 1) {
            EXPECT_GT(longest, 0) << "the fall outruns a zone that is not moved every frame";
        }
        EXPECT_LT(Vec3(model->joint_matrices()[head][3]).y, 0.5f) << "read, the joints are the fallen pose";
    }
}

TEST(ModelAnimatorData, RefusesWhatTheModelLacks) {
    const struct {
        std::string scene;
        const char* reason;
    } cases[] = {
        {zombie_scene("Moonwalk"), "has no clip 'Moonwalk'"},
        {zombie_scene("Walk", R"({"Cabeza": "antenna"})"), "has no joint 'antenna'"},
        {zombie_scene("Walk", R"({"Sombrero": "head"})"), "no child 'Sombrero'"},
        {zombie_scene("Walk", R"({"Cabeza": 3})"), "expected a joint name"},
        {zombie_scene("Walk", "{}", "zombie_z"), "no model file models/zombie_z.glb"},
        {zombie_scene("Walk", "{}", "../zombie_a"), "is not a model name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        TestWorld tw;
        try {
            tw.load_text(c.scene);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace horda::test
