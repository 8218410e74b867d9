// Pictures of the skinned models with the real renderer offscreen, on a desktop window
// and a phone screen, written to build/shots/ for people to look at: a zombie close up,
// a horde at 15 m, a death. Skipped where no OpenGL ES context can be made.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/animation/Animator.h"
#include "platform/automation/Console.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace horda {
namespace {

namespace fs = std::filesystem;

// One output size of the parameterised suite. The name ends up in the picture's file name and in
// the test's own name, where GoogleTest accepts only letters, digits and underscores.
struct Screen {
    const char* name;
    int w, h;
};

// A night street like the level's: dim ambient, a moon, fog, one street lamp.
std::string scene_with(const std::string& objects) {
    // The caller's objects are pasted straight after the Floor's closing brace, so each fragment
    // has to begin with a comma; zombie() and camera() both do. The floor box is 0.1 thick and
    // centred at y = -0.05, which puts its top at y = 0, where the zombies stand.
    return R"({"settings": {"render": {"ambient": [0.16, 0.17, 0.22],
                          "fog": {"color": [0.05, 0.06, 0.09], "start": 8, "end": 45}}},
  "objects": [
    {"name": "Moon", "rotation": [40, -35, 0],
     "components": [{"type": "Light", "kind": "directional", "intensity": 0.5, "color": [0.7, 0.75, 1.0]}]},
    {"name": "Lamp", "position": [1.5, 3.5, 2],
     "components": [{"type": "Light", "kind": "point", "intensity": 2.0, "range": 14, "color": [1.0, 0.85, 0.6]}]},
    {"name": "Floor", "position": [0, -0.05, 10],
     "components": [{"type": "MeshRenderer", "mesh": {"type": "box", "size": [40, 0.1, 40]},
                     "texture": "textures/asphalt.png", "color": [0.5, 0.5, 0.5]}]})" +
           objects + "]}";
}

// The Animator sits on the named root, which is why tests fetch it by "/Z", and the model hangs
// below it as the child Body. The name and model are pasted unescaped, so they must not hold
// quotes or backslashes. The condition of plain Dead also holds whenever that of DeadHead or
// DeadFront does, so the two special deaths are listed ahead of it. Yaw is in degrees: 180 faces a
// camera that looks along +Z.
std::string zombie(const std::string& name, const std::string& model, Vec3 at, float yaw) {
    return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) + R"(], "rotation": [0, )" +
           std::to_string(yaw) +
           R"(, 0], "components": [{"type": "Animator", "controller": {
         "parameters": {"dead": "trigger", "cabeza": false, "deFrente": false, "Atacar": false},
         "states": [{"name": "Walk", "clip": {"length": 1.2, "loop": true, "model_clip": "Walk"}},
                    {"name": "Attack", "clip": "zombie_model_attack"},
                    {"name": "Dead", "clip": "zombie_model_death"},
                    {"name": "DeadFront", "clip": "zombie_model_death_front"},
                    {"name": "DeadHead", "clip": "zombie_model_death_head"}],
         "transitions": [
           {"from": "*", "to": "DeadHead", "conditions": [{"trigger": "dead"}, {"bool": "cabeza"}], "duration": 0.06},
           {"from": "*", "to": "DeadFront", "conditions": [{"trigger": "dead"}, {"bool": "deFrente"}], "duration": 0.15},
           {"from": "*", "to": "Dead", "conditions": [{"trigger": "dead"}], "duration": 0.15},
           {"from": "Walk", "to": "Attack", "conditions": [{"bool": "Atacar"}], "duration": 0.15}]}}],
       "children": [{"name": "Body", "components": [{"type": "ModelRenderer", "model": ")" +
           model + R"("}]}]})";
}

// Euler angles are in degrees, and a positive x tips the view down: the scenes with bodies on the
// ground use 18 to 25.
std::string camera(Vec3 at, Vec3 euler) {
    return R"(, {"name": "Cam", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
           std::to_string(at.z) + R"(], "rotation": [)" + std::to_string(euler.x) + ", " +
           std::to_string(euler.y) + ", " + std::to_string(euler.z) +
           R"(], "components": [{"type": "Camera", "fov": 60}]})";
}

class ModelShots : public ::testing::TestWithParam<Screen> {
protected:
    // The world comes first because the render system belongs to it, and the pixel check comes
    // before any GL work, so a machine without a context stops here.
    void SetUp() override {
        tw.emplace();
        render = tw->world().system<RenderSystem>();
        HORDA_REQUIRE_GL_OR_SKIP(render->renderer().draws_pixels());
        const Screen& s = GetParam();
        AppServices& app = tw->world().app();
        // start_offscreen() is handed the world and no size, so the new size is written to the app
        // services between stopping and starting. A failed ASSERT here keeps the test body from
        // running, and shoot() later checks that the picture really has this size.
        if (app.screen_width != s.w || app.screen_height != s.h) {
            render->stop_gl();
            app.screen_width = s.w;
            app.screen_height = s.h;
            ASSERT_TRUE(render->start_offscreen(tw->world()));
        }
        dir = fs::path(HORDA_BINARY).parent_path() / "shots";
        fs::create_directories(dir);
    }
    // Destroys the world here instead of leaving it to the fixture's destructor: driver_ is
    // declared last and would be destroyed before tw. From this point render dangles.
    void TearDown() override { tw.reset(); }
    // Writes models_<screen>_<what>.png; returns the share of pixels that differ from the
    // picture's top-left corner colour (the sky), so a shot of nothing fails.
    float shoot(const std::string& what) {
        // For the phone and "faces" this gives models_phone_faces.png. blood_share() and colours()
        // build the same path and only read it, so shoot() must run first with the same word.
        const std::string path =
            (dir / ("models_" + std::string(GetParam().name) + "_" + what + ".png")).string();
        std::string error;
        EXPECT_TRUE(render->screenshot(tw->world(), path, error)) << error;
        int w = 0, h = 0, n = 0;
        // The last argument forces three bytes a pixel whatever the file holds, so pixel i starts
        // at px[i * 3]; n receives the file's own channel count. An unreadable file returns 0,
        // which fails the caller's lower bound.
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (!px) return 0;
        EXPECT_EQ(w, GetParam().w);
        EXPECT_EQ(h, GetParam().h);
        long differ = 0;
        // The three channel differences are summed, which lets slight shading of the background
        // pass: 8 in each channel gives 24 and does not count, 9 + 8 + 8 = 25 does.
        for (long i = 0; i < static_cast<long>(w) * h; ++i)
            if (std::abs(px[i * 3] - px[0]) + std::abs(px[i * 3 + 1] - px[1]) +
                    std::abs(px[i * 3 + 2] - px[2]) >
                24)
                ++differ;
        stbi_image_free(px);
        return static_cast<float>(differ) / static_cast<float>(w * h);
    }

    // Share of the picture's pixels that are red as blood (red well over green and blue).
    float blood_share(const std::string& what) {
        const std::string path =
            (dir / ("models_" + std::string(GetParam().name) + "_" + what + ".png")).string();
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (!px) return 0;
        long red = 0;
        // The doubled green and blue keep out warm lamp light, and the floor of 50 keeps out
        // near-black pixels. For example (60, 20, 20) counts, as 60 > 2 * 20 + 10, while (120,
        // 100, 70) does not.
        for (long i = 0; i < static_cast<long>(w) * h; ++i)
            if (px[i * 3] > 50 && px[i * 3] > 2 * px[i * 3 + 1] + 10 && px[i * 3] > 2 * px[i * 3 + 2] + 10)
                ++red;
        stbi_image_free(px);
        return static_cast<float>(red) / static_cast<float>(w * h);
    }
    // Distinct colours (4 bits a channel) in the picture: a painted zombie has many, a
    // mannequin in one colour few.
    int colours(const std::string& what) {
        const std::string path =
            (dir / ("models_" + std::string(GetParam().name) + "_" + what + ".png")).string();
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (!px) return 0;
        // One flag for each possible key: 16 levels in three channels make 16 * 16 * 16 = 4096.
        std::vector<bool> seen(4096);
        int count = 0;
        for (long i = 0; i < static_cast<long>(w) * h; ++i) {
            // Dropping the low four bits merges near-equal shades. (200, 100, 50) becomes 12, 6
            // and 3, so the key is 12 * 256 + 6 * 16 + 3 = 3171.
            const int key = (px[i * 3] >> 4) << 8 | (px[i * 3 + 1] >> 4) << 4 | (px[i * 3 + 2] >> 4);
            if (!seen[static_cast<size_t>(key)]) seen[static_cast<size_t>(key)] = true, ++count;
        }
        stbi_image_free(px);
        return count;
    }

    // Optional so that SetUp() can make the world after all members exist; by then driver_ has
    // been constructed, although it is declared below.
    std::optional<test::TestWorld> tw;
    // Borrowed from the world in tw, valid from SetUp() until TearDown().
    RenderSystem* render = nullptr;
    fs::path dir;
    horda::test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
};

TEST_P(ModelShots, ZombieCloseUpWalking) {
    tw->load_text(
        scene_with(zombie("Z", "zombie_a", {0, 0, 2.2f}, 180) + camera({0.3f, 1.5f, 0}, {10, 0, 0})));
    // Half a second into the looping 1.2 s walk catches the zombie in mid-stride.
    tw->run_for(0.5f);
    EXPECT_EQ(tw->errors(), "");
    EXPECT_GT(shoot("zombie_close"), 0.15f);
}

// Face to face, an arm's length away: eye sockets, teeth, hair, the torn collar.
TEST_P(ModelShots, FacesAtArmsLength) {
    // Yaws of 190 and 170 turn the two faces ten degrees outward, away from each other.
    tw->load_text(scene_with(zombie("A", "zombie_a", {-0.3f, 0, 1.1f}, 190) +
                             zombie("B", "zombie_b", {0.32f, 0, 1.15f}, 170) +
                             camera({0, 1.62f, 0}, {6, 0, 0})));
    tw->run_for(0.25f);
    EXPECT_EQ(tw->errors(), "");
    EXPECT_GT(shoot("faces"), 0.2f);
    EXPECT_GT(colours("faces"), 200);  // 258 with the filmic shoulder merging highlights
}

TEST_P(ModelShots, HordeAtFifteenMetres) {
    const char* kinds[] = {"zombie_a", "zombie_b", "zombie_c", "zombie_d", "zombie_e", "zombie_f"};
    std::string objects;
    // Spreads x from -4.5 to 4.3, over three rows at z = 15, 16.2 and 17.4, with yaws from 164 to
    // 196. For i = 7 that is a zombie_b at x = 1.1, z = 16.2, yaw 180; each kind appears twice.
    for (int i = 0; i < 12; ++i)
        objects += zombie("Z" + std::to_string(i), kinds[i % 6],
                          {-4.5f + 0.8f * i, 0, 15.0f + (i % 3) * 1.2f}, 180 + (i % 5 - 2) * 8);
    tw->load_text(scene_with(objects + camera({0, 1.7f, 0}, {3, 0, 0})));
    tw->run_for(0.4f);
    EXPECT_EQ(tw->errors(), "");
    EXPECT_GT(shoot("horde_15m"), 0.02f);
}

TEST_P(ModelShots, ZombieLiesOnTheGroundAfterDying) {
    tw->load_text(scene_with(zombie("Z", "zombie_c", {0, 0, 3.5f}, 150) + camera({0, 1.6f, 0}, {25, 0, 0})));
    tw->run_for(0.3f);
    // Both bools keep their default of false, so of the three death transitions only the one to
    // plain Dead can match.
    tw->get<Animator>("/Z")->set_trigger("dead");
    tw->run_for(1.6f);
    EXPECT_EQ(tw->errors(), "");
    EXPECT_GT(shoot("zombie_dead"), 0.02f);
}

TEST_P(ModelShots, EveryKindFaceToFace) {
    const char* kinds[] = {"zombie_a", "zombie_b", "zombie_c", "zombie_d", "zombie_e", "zombie_f"};
    std::string objects;
    // Places the six at x = -2.5 to 2.5, one unit apart. With a 60 degree vertical field of view a
    // 16:9 picture reaches about 3.3 units to each side at this distance, so the outer ones still
    // fit.
    for (int i = 0; i < 6; ++i)
        objects += zombie("Z" + std::to_string(i), kinds[i], {-2.5f + 1.0f * i, 0, 3.2f}, 180);
    tw->load_text(scene_with(objects + camera({0, 1.45f, 0}, {8, 0, 0})));
    tw->run_for(0.3f);
    EXPECT_EQ(tw->errors(), "");
    EXPECT_GT(shoot("kinds"), 0.15f);
    EXPECT_GT(colours("kinds"), 300) << "painted faces, clothes and wounds, not six flat colours";
}

TEST_P(ModelShots, AttackLungesAtTheCamera) {
    // Seen three-quarters on, so the lunge shows (it faces a point to the camera's left).
    tw->load_text(
        scene_with(zombie("Z", "zombie_a", {0.3f, 0, 2.0f}, 235) + camera({0, 1.5f, 0}, {10, 0, 0})));
    tw->run_for(0.2f);
    tw->get<Animator>("/Z")->set_bool("Atacar", true);
    // 0.15 s is the length of the blend from Walk to Attack; the other 0.45 s takes the picture
    // well after it.
    tw->run_for(0.15f + 0.45f);
    EXPECT_EQ(tw->errors(), "");
    EXPECT_GT(shoot("zombie_attack"), 0.2f);
}

// The three deaths side by side: on its back, on its face, and a head shot's snap with
// its burst of blood (photographed in the burst, then lying).
TEST_P(ModelShots, DeathsFallDifferentlyAndAHeadShotBleeds) {
    tw->load_text(scene_with(
        zombie("Back", "zombie_c", {-1.6f, 0, 4}, 150) + zombie("Face", "zombie_a", {0, 0, 4}, 180) +
        zombie("Head", "zombie_b", {1.6f, 0, 3.2f}, 200) + camera({0, 1.6f, 0}, {18, 0, 0})));
    tw->run_for(0.3f);
    // The bools go in before the triggers, with no frame run between. If a frame saw "dead" while
    // they were still false, these two would match only the plain Dead transition. "/Back" gets no
    // bool and takes that one on purpose.
    tw->get<Animator>("/Face")->set_bool("deFrente", true);
    tw->get<Animator>("/Head")->set_bool("cabeza", true);
    for (const char* z : {"/Back", "/Face", "/Head"}) tw->get<Animator>(z)->set_trigger("dead");
    // Longer than the blends of 0.06 and 0.15 s, so both special states should be current, yet
    // early enough to catch the burst.
    tw->run_for(0.2f);
    EXPECT_EQ(tw->get<Animator>("/Head")->current_state(), "DeadHead");
    EXPECT_EQ(tw->get<Animator>("/Face")->current_state(), "DeadFront");
    EXPECT_GT(shoot("head_shot"), 0.05f);
    // Reads the file that shoot() has just written. A share of 0.001 means over 921 pixels on the
    // desktop and over 2527 on the phone.
    EXPECT_GT(blood_share("head_shot"), 0.001f) << "the head shot's blood shows";
    tw->run_for(1.5f);
    EXPECT_EQ(tw->errors(), "");
    EXPECT_GT(shoot("deaths"), 0.02f);
}

TEST_P(ModelShots, PropsOfTheStreet) {
    struct Prop {
        const char* model;
        Vec3 at;
        float yaw;
    };
    // Every prop model, whole and in pieces, and the parts of the modular walls behind.
    const Prop props[] = {{"car", {-3.2f, 0, 9}, 70},
                          {"street_lamp", {3.2f, 0, 6}, -90},
                          {"barrel", {0.6f, 0.6f, 5}, 0},
                          {"barrel_stave", {1.3f, 0.1f, 4.4f}, 30},
                          {"barrel_lid", {0.2f, 0.03f, 3.8f}, 0},
                          {"crate", {-0.9f, 0, 4.8f}, 20},
                          {"crate_side", {-1.6f, 0.04f, 3.6f}, 60},
                          {"crate_side_narrow", {-0.4f, 0.6f, 6.5f}, 0},
                          {"crate_lid", {-2.2f, 0.6f, 6.2f}, 30},
                          {"barrier", {1.7f, 0, 8}, 10},
                          {"barrier_block", {3.2f, 0.45f, 9.5f}, 40},
                          {"barrier_slab", {0.4f, 0.08f, 7}, 70},
                          {"door", {-2.8f, 0, 13.85f}, 0},
                          {"wall_plain", {-8, 0, 14}, 0},
                          {"wall_window", {-4, 0, 14}, 0},
                          {"wall_boards", {-4, 0, 14}, 0},
                          {"wall_doorway", {0, 0, 14}, 0},
                          {"wall_doorway_graffiti", {0, 0, 14}, 0},
                          {"wall_broken", {4, 0, 14}, 0},
                          {"wall_plain", {8, 0, 14}, 0},
                          {"wall_graffiti", {8, 0, 14}, 0}};
    std::string objects;
    // Numbers the objects P0 to P20, so names stay unique although wall_plain appears twice.
    int i = 0;
    for (const Prop& p : props)
        objects += R"(, {"name": "P)" + std::to_string(i++) + R"(", "position": [)" + std::to_string(p.at.x) +
                   ", " + std::to_string(p.at.y) + ", " + std::to_string(p.at.z) + R"(], "rotation": [0, )" +
                   std::to_string(p.yaw) + R"(, 0], "components": [{"type": "ModelRenderer", "model": ")" +
                   p.model + R"("}]})";
    tw->load_text(scene_with(objects + camera({0, 1.7f, 0}, {8, 0, 0})));
    // Nothing here is animated, so two frames are enough before the picture.
    tw->frames(2);
    EXPECT_EQ(tw->errors(), "");
    EXPECT_GT(shoot("props"), 0.1f);
}

// The lambda turns the screen's name into the test's suffix, as in
// Screens/ModelShots.PropsOfTheStreet/phone.
INSTANTIATE_TEST_SUITE_P(Screens, ModelShots,
                         ::testing::Values(Screen{"desktop", 1280, 720}, Screen{"phone", 2340, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horda
