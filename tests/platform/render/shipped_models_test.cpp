// Every committed model loads and carries what the game plays on it: the clips its
// animation files name (with the same lengths), the joints the templates attach to,
// and poses that keep the feet on the ground and lay a dead zombie on it.
#include <gtest/gtest.h>

// GCC 12 at -O2 sees string concatenations of the asset paths below as out of bounds
// inside the standard library (a known false positive).
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Services.h"
#include "platform/render/ModelLibrary.h"

namespace horda {
namespace {

namespace fs = std::filesystem;

Assets source_assets() {
    Assets a;
    a.roots = {HORDA_SOURCE_ASSETS};
    return a;
}

std::vector<std::string> model_names(const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(HORDA_SOURCE_ASSETS "/models"))
        if (e.path().extension() == ".glb" && e.path().stem().string().rfind(prefix, 0) == 0)
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The lowest point of the skinned meshes in a pose (model space, metres).
float lowest_point(const Model& m, const std::vector<JointTransform>& pose) {
    std::vector<Mat4> joints;
    m.skeleton.model_matrices(pose, joints);
    float low = 1e9f;
    for (const ModelMesh& mesh : m.meshes) {
        if (mesh.skin < 0) continue;
        const ModelSkin& skin = m.skins[static_cast<size_t>(mesh.skin)];
        for (const ModelPrimitive& p : mesh.primitives)
            for (size_t v = 0; v < p.mesh->positions.size(); ++v) {
                Vec4 at(0);
                for (int k = 0; k < 4; ++k) {
                    const size_t j = p.mesh->joints[v][k];
                    at += p.mesh->weights[v][k] * (joints[static_cast<size_t>(skin.joints[j])] *
                                                   skin.inverse_bind[j] * Vec4(p.mesh->positions[v], 1));
                }
                low = std::min(low, at.y);
            }
    }
    return low;
}

std::vector<JointTransform> pose_at(const Model& m, const std::string& clip, float t) {
    std::vector<JointTransform> pose = m.skeleton.rest;
    m.clips[static_cast<size_t>(m.find_clip(clip))].sample(t, pose);
    return pose;
}

TEST(ShippedModels, EveryModelLoadsAndTheArtStaysSmall) {
    const Assets assets = source_assets();
    ModelLibrary library;
    const auto names = model_names("");
    EXPECT_GE(names.size(), 11u) << "six zombies and five guns at least";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(library.get(assets, name));
        EXPECT_LE(fs::file_size(HORDA_SOURCE_ASSETS "/models/" + name + ".glb"), 1u << 20);
    }
    uintmax_t total = 0;
    for (const char* dir : {HORDA_SOURCE_ASSETS "/models", HORDA_SOURCE_ASSETS "/textures"})
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) total += e.file_size();
    EXPECT_LE(total, 30u << 20);
}

// Each clip file that plays a model clip, against every model of its family.
struct Family {
    std::vector<std::string> models;
    std::vector<std::pair<const char*, const char*>> clips;  // animation file, model clip
    std::vector<const char*> joints;
};

// The guns with a magazine: every arms_ model but the rocket launcher's and the grenade's.
std::vector<std::string> magazine_guns() {
    std::vector<std::string> names = model_names("arms_");
    std::erase_if(names, [](const std::string& n) { return n == "arms_rpg" || n == "arms_grenade"; });
    return names;
}

TEST(ShippedModels, ClipsAndJointsMatchWhatTheGamePlays) {
    const Assets assets = source_assets();
    ModelLibrary models;
    AnimationLibrary animations;
    const Family families[] = {
        {model_names("zombie_"),
         {{"zombie_model_walk", "Walk"},
          {"zombie_model_run", "Run"},
          {"zombie_model_attack", "Attack"},
          {"zombie_model_hit", "Hit"},
          {"zombie_model_death", "Death"},
          {"zombie_model_death_front", "DeathFront"},
          {"zombie_model_death_head", "DeathHead"}},
         {"head", "hips", "hand.L", "hand.R"}},
        {magazine_guns(),
         {{"weapon_idle", "Idle"},
          {"weapon_draw", "Draw"},
          {"weapon_fire", "Fire"},
          {"weapon_fire_last", "FireLast"},
          {"weapon_reload", "Reload"}},
         {"gun", "slide", "mag", "shell", "flash", "hand.R", "hand.L"}},
        {{"arms_rpg"},
         {{"weapon_idle", "Idle"},
          {"weapon_draw", "Draw"},
          {"rocket_fire", "Fire"},
          {"weapon_reload", "Reload"}},
         {"gun", "rocket", "hand.R", "hand.L"}},
        {{"arms_grenade"},
         {{"weapon_idle", "Idle"},
          {"weapon_draw", "Draw"},
          {"grenade_throw", "Throw"},
          {"weapon_reload", "Reload"}},
         {"gun", "hand.R", "hand.L"}},
    };
    for (const Family& f : families) {
        EXPECT_GE(f.models.size(), 1u);
        for (const std::string& name : f.models) {
            SCOPED_TRACE(name);
            const auto m = models.get(assets, name);
            for (const char* joint : f.joints) EXPECT_GE(m->skeleton.find(joint), 0) << joint;
            ASSERT_FALSE(m->skins.empty());
            for (const auto& [file, clip_name] : f.clips) {
                const auto clip = animations.clip(assets, file);
                EXPECT_EQ(clip->model_clip, clip_name) << file;
                const int c = m->find_clip(clip_name);
                ASSERT_GE(c, 0) << clip_name;
                EXPECT_NEAR(m->clips[static_cast<size_t>(c)].duration, clip->length, 0.02f) << clip_name;
            }
        }
    }
}

TEST(ShippedModels, ZombiesWalkOnTheGroundAndDieLyingOnIt) {
    const Assets assets = source_assets();
    ModelLibrary models;
    for (const std::string& name : model_names("zombie_")) {
        SCOPED_TRACE(name);
        const auto m = models.get(assets, name);
        EXPECT_NEAR(lowest_point(*m, m->skeleton.rest), 0, 0.03f) << "standing on the ground at rest";
        std::vector<Mat4> rest;
        m->skeleton.model_matrices(m->skeleton.rest, rest);
        const Vec3 hand(rest[static_cast<size_t>(m->skeleton.find("hand.R"))][3]);
        EXPECT_GT(hand.z, 0.1f) << "reaches along the object's forward (+Z), where its agent turns it";
        EXPECT_GT(hand.x, 0) << "the right hand on the object's right (+X)";
        for (float t = 0; t <= 1.2f; t += 0.1f) {
            const float low = lowest_point(*m, pose_at(*m, "Walk", t));
            EXPECT_GT(low, -0.04f) << "a foot sinks at " << t;
            EXPECT_LT(low, 0.08f) << "both feet off the ground at " << t;
        }
        // Each death ends lying on the ground: on its back, on its face, after a head shot.
        std::vector<Vec3> heads;
        for (const char* clip : {"Death", "DeathFront", "DeathHead"}) {
            SCOPED_TRACE(clip);
            const int c = m->find_clip(clip);
            ASSERT_GE(c, 0);
            const auto dead = pose_at(*m, clip, m->clips[static_cast<size_t>(c)].duration);
            EXPECT_GT(lowest_point(*m, dead), -0.05f) << "sinks through the floor";
            EXPECT_LT(lowest_point(*m, dead), 0.05f) << "floats above the floor";
            std::vector<Mat4> joints;
            m->skeleton.model_matrices(dead, joints);
            heads.emplace_back(joints[static_cast<size_t>(m->skeleton.find("head"))][3]);
            EXPECT_LT(heads.back().y, 0.45f) << "the head lies low";
        }
        EXPECT_GT(heads[1].z, heads[0].z + 0.8f) << "falls back on its back, forward on its face";
        // The head shot: the head snaps back, the blood leaves the skull.
        std::vector<Mat4> rest_joints, shot;
        m->skeleton.model_matrices(m->skeleton.rest, rest_joints);
        m->skeleton.model_matrices(pose_at(*m, "DeathHead", 0.15f), shot);
        const size_t blood = static_cast<size_t>(m->skeleton.find("blood"));
        EXPECT_GT(
            glm::distance(Vec3(shot[blood][3]), Vec3(shot[static_cast<size_t>(m->skeleton.find("head"))][3])),
            0.2f);
    }
}

// Every shot of a gun with a magazine: the muzzle flash is out for the first frames of Fire
// and FireLast and shrunk out of sight in every other clip; the spent case leaves the
// receiver to the right and is back inside, out of sight, before the clip ends.
TEST(ShippedModels, EveryShotFlashesAndThrowsOutACase) {
    const Assets assets = source_assets();
    ModelLibrary models;
    for (const std::string& name : magazine_guns()) {
        SCOPED_TRACE(name);
        const auto m = models.get(assets, name);
        const size_t flash = static_cast<size_t>(m->skeleton.find("flash"));
        const size_t shell = static_cast<size_t>(m->skeleton.find("shell"));
        const size_t gun = static_cast<size_t>(m->skeleton.find("gun"));
        auto at = [&](const char* clip, float t) {
            std::vector<Mat4> joints;
            m->skeleton.model_matrices(pose_at(*m, clip, t), joints);
            return joints;
        };
        for (const char* clip : {"Fire", "FireLast"}) {
            SCOPED_TRACE(clip);
            EXPECT_GT(glm::length(Vec3(at(clip, 0.02f)[flash][0])), 1.5f) << "a flash at the muzzle";
            EXPECT_LT(glm::length(Vec3(at(clip, 0.15f)[flash][0])), 0.05f) << "the flash is over";
            const auto out = at(clip, 0.08f);
            const Vec3 thrown = Vec3(out[shell][3]) - Vec3(out[gun][3]);
            const auto rest = at(clip, 0.0f);
            EXPECT_GT(thrown.x - (Vec3(rest[shell][3]) - Vec3(rest[gun][3])).x, 0.06f)
                << "thrown out to the right";
            const auto end = at(clip, m->clips[static_cast<size_t>(m->find_clip(clip))].duration);
            EXPECT_LT(glm::distance(Vec3(end[shell][3]), Vec3(rest[shell][3])), 0.005f)
                << "back in the receiver";
        }
        for (const char* clip : {"Idle", "Draw", "Reload"}) {
            SCOPED_TRACE(clip);
            for (float t : {0.0f, 0.2f, 0.4f})
                EXPECT_LT(glm::length(Vec3(at(clip, t)[flash][0])), 0.05f) << t;
        }
    }
}

// The pace a clip's "ground_speed" claims against the model: a foot on the ground is
// the one sweeping backwards (the clip walks on the spot), at that speed, so matching
// the clip to the agent's speed keeps the planted foot from sliding.
TEST(ShippedModels, WalkAndRunGroundSpeedsMatchTheFeet) {
    const Assets assets = source_assets();
    ModelLibrary models;
    AnimationLibrary animations;
    for (const char* file : {"zombie_model_walk", "zombie_model_run"}) {
        const auto clip = animations.clip(assets, file);
        ASSERT_GT(clip->ground_speed, 0) << file;
        for (const std::string& name : model_names("zombie_")) {
            SCOPED_TRACE(name + " " + file);
            const auto m = models.get(assets, name);
            double travelled = 0, time = 0;
            const float dt = clip->length / 60;
            std::vector<Mat4> a, b;
            for (float t = 0; t + dt <= clip->length; t += dt) {
                m->skeleton.model_matrices(pose_at(*m, clip->model_clip, t), a);
                m->skeleton.model_matrices(pose_at(*m, clip->model_clip, t + dt), b);
                for (const char* foot : {"foot.L", "foot.R"}) {
                    const size_t f = static_cast<size_t>(m->skeleton.find(foot));
                    const float back = a[f][3].z - b[f][3].z;  // backwards along the model's front
                    if (back <= 0) continue;
                    travelled += back;
                    time += dt;
                }
            }
            ASSERT_GT(time, 0);
            EXPECT_NEAR(travelled / time, clip->ground_speed, clip->ground_speed * 0.2) << "feet slide";
        }
    }
}

}  // namespace
}  // namespace horda
