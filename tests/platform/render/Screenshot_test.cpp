// Renders a small scene with the real renderer offscreen and checks pixel samples:
// the lit cube, the fog, and a UI label.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/automation/Console.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestWorld.h"

namespace horda {
namespace {

using test::ScopedEnv;

const char* kScene = R"({
  "settings": {"render": {"ambient": [0.08, 0.08, 0.08],
                          "fog": {"color": [0.55, 0.2, 0.7], "start": 6, "end": 25}}},
  "objects": [
    {"name": "Cam", "position": [0, 0, -4], "components": [{"type": "Camera", "fov": 60}]},
    {"name": "Sun", "rotation": [50, -30, 0],
     "components": [{"type": "Light", "kind": "directional", "intensity": 1.2}]},
    {"name": "Cube", "rotation": [20, 35, 0],
     "components": [{"type": "MeshRenderer", "mesh": {"type": "box", "size": [1.5, 1.5, 1.5]},
                     "color": [0.9, 0.9, 0.9]}]},
    {"name": "Wall", "position": [6, -3, 8],
     "components": [{"type": "MeshRenderer", "mesh": {"type": "box", "size": [4, 2, 0.5]},
                     "color": [0, 1, 0], "unlit": true}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1],
         "anchored_position": [40, -40], "size_delta": [300, 80]},
        {"type": "Text", "text": "HOLA", "font_size": 64, "color": [1, 1, 1]}]}]}
  ]
})";

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    Vec3 at(int x, int y) const {
        const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

Image read_png(const std::string& path) {
    Image img;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &img.w, &img.h, &n, 4);
    if (data) {
        img.px.assign(data, data + static_cast<size_t>(img.w) * img.h * 4);
        stbi_image_free(data);
    }
    return img;
}

float brightness(const Vec3& c) { return (c.r + c.g + c.b) / 3; }

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.emplace();
        render_ = world_->world().system<RenderSystem>();
        ASSERT_NE(render_, nullptr);
        HORDA_REQUIRE_GL_OR_SKIP(render_->renderer().draws_pixels());
        world_->load_text(kScene);
        world_->frames(2);
    }

    Image shoot(const std::string& name) {
        const std::string path = world_->data_dir() + "/" + name;
        Console console(world_->world(), [this](float dt) { world_->world().frame(dt); });
        const ConsoleResult r = console.execute("screenshot " + path);
        EXPECT_TRUE(r.ok) << r.text;
        return read_png(path);
    }

    ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    std::optional<test::TestWorld> world_;
    RenderSystem* render_ = nullptr;
};

TEST_F(ScreenshotTest, LitCubeFogAndLabelAppearWhereExpected) {
    const Image img = shoot("shot.png");
    ASSERT_EQ(img.w, world_->world().app().screen_width);
    ASSERT_EQ(img.h, world_->world().app().screen_height);
    ASSERT_EQ(img.w, 1280);
    ASSERT_EQ(img.h, 720);
    const Vec3 fog(0.55f, 0.2f, 0.7f);

    // Empty sky reads as the fog colour.
    const Vec3 sky = img.at(1250, 30);
    EXPECT_NEAR(sky.r, fog.r, 0.02f);
    EXPECT_NEAR(sky.g, fog.g, 0.02f);
    EXPECT_NEAR(sky.b, fog.b, 0.02f);

    // The unlit green wall about 13.6 units away is 60% green, 40% fog (linear 6..25).
    const Vec3 wall = img.at(953, 516);
    const Vec3 expected = glm::mix(fog, Vec3(0, 1, 0), 0.6f);
    EXPECT_NEAR(wall.r, expected.r, 0.07f);
    EXPECT_NEAR(wall.g, expected.g, 0.07f);
    EXPECT_NEAR(wall.b, expected.b, 0.07f);

    // The cube in the centre is lit well above its ambient share.
    const Vec3 cube = img.at(640, 360);
    EXPECT_GT(brightness(cube), 0.35f);

    // The label: white glyph pixels inside its rectangle (x 40..340, y 40..120), none
    // in an equal band to its right.
    int inside = 0, outside = 0;
    for (int y = 40; y < 120; ++y) {
        for (int x = 40; x < 340; ++x)
            if (brightness(img.at(x, y)) > 0.9f) ++inside;
        for (int x = 700; x < 1000; ++x)
            if (brightness(img.at(x, y)) > 0.9f) ++outside;
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);

    // Without its light the same face of the cube falls to the ambient level.
    world_->find("/Sun")->get_component<Light>()->set_enabled(false);
    world_->frames(1);
    const Image dark = shoot("dark.png");
    EXPECT_LT(brightness(dark.at(640, 360)), 0.15f);
    EXPECT_GT(brightness(cube) - brightness(dark.at(640, 360)), 0.25f);
}

TEST(ScreenshotCommand, RefusesWithoutPixelsAndForOtherFileKinds) {
    const ScopedEnv no_driver{"SDL_VIDEODRIVER", nullptr};  // a headless world that draws nothing
    test::TestWorld tw;
    ASSERT_FALSE(tw->system<RenderSystem>()->renderer().draws_pixels());
    Console console(tw.world(), [&](float dt) { tw->frame(dt); });
    const struct {
        std::string line;
        std::string error_part;
    } cases[] = {
        {"screenshot " + tw.data_dir() + "/a.png", "SDL_VIDEODRIVER=offscreen"},
        {"screenshot " + tw.data_dir() + "/a.txt", ".png"},
        {"screenshot", "usage"},
    };
    for (const auto& c : cases) {
        const ConsoleResult r = console.execute(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.text.find(c.error_part), std::string::npos) << c.line << " -> " << r.text;
    }
    EXPECT_FALSE(std::filesystem::exists(tw.data_dir() + "/a.png"));
}

}  // namespace
}  // namespace horda

namespace horda {
namespace {

// Colours through the real renderer: a grey of 0.5 unlit comes out 0.5 (decoded once,
// encoded once); a white face lit head-on by a light of 0.5, or by an ambient of 0.5,
// looks half as bright (intensities as seen); both together add in linear space, so
// they look 0.5 x 2^(1/2.2), not white as a sum of what is seen would make them.
TEST(ColourSpace, OneEncodeAndLightsThatAddInLinearSpace) {
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    const struct {
        float ambient, sun, expected;
    } cases[] = {{0, 0.5f, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0.5f * std::pow(2.0f, 1 / 2.2f)}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("ambient " + std::to_string(c.ambient) + ", sun " + std::to_string(c.sun));
        test::TestWorld tw;
        RenderSystem* render = tw.world().system<RenderSystem>();
        HORDA_REQUIRE_GL_OR_SKIP(render->renderer().draws_pixels());
        const std::string a = std::to_string(c.ambient);
        tw.load_text(R"({"settings": {"render": {"ambient": [)" + a + "," + a + "," + a +
                     R"(], "background": [0, 0, 0, 1]}},
          "objects": [
            {"name": "Cam", "components": [{"type": "Camera", "fov": 60}]},
            {"name": "Sun", "components": [{"type": "Light", "kind": "directional", "intensity": )" +
                     std::to_string(c.sun) + R"(, "enabled": )" + (c.sun > 0 ? "true" : "false") + R"(}]},
            {"name": "White", "position": [0, 0, 3], "components": [{"type": "MeshRenderer", "mesh": {"type": "box", "size": [1, 1, 1]}}]},
            {"name": "Grey", "position": [-1.2, 0, 3], "components": [{"type": "MeshRenderer", "mesh": {"type": "box", "size": [0.8, 0.8, 0.8]},
                                                                         "color": [0.5, 0.5, 0.5], "unlit": true}]}]})");
        tw.frames(2);
        const std::string path = tw.data_dir() + "/colour.png";
        Console console(tw.world(), [&tw](float dt) { tw.world().frame(dt); });
        ASSERT_TRUE(console.execute("screenshot " + path).ok);
        const Image img = read_png(path);
        ASSERT_EQ(img.w, 1280);
        EXPECT_NEAR(brightness(img.at(640, 360)), c.expected, 0.02f) << "the white face";
        EXPECT_NEAR(brightness(img.at(352, 360)), 0.5f, 0.02f) << "the unlit grey";
    }
}

}  // namespace
}  // namespace horda

namespace horda {
namespace {

// A painted normal map bends the light of a lit face (the file beside its texture, named
// "_normal"): the face whose normals lean one way is brighter lit from that side than from
// the other, while a face of the same colour without one looks the same from both.
TEST(NormalMaps, ALitFaceTakesTheLightOfItsNormalMap) {
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    float relieve[2] = {}, liso[2] = {};
    for (int side = 0; side < 2; ++side) {
        test::TestWorld tw;
        RenderSystem* render = tw.world().system<RenderSystem>();
        HORDA_REQUIRE_GL_OR_SKIP(render->renderer().draws_pixels());
        const std::string yaw = side == 0 ? "50" : "-50";
        tw.load_text(R"({"settings": {"render": {"ambient": [0, 0, 0], "background": [0, 0, 0, 1]}},
          "objects": [
            {"name": "Cam", "components": [{"type": "Camera", "fov": 60}]},
            {"name": "Sun", "rotation": [0, )" +
                     yaw +
                     R"(, 0], "components": [{"type": "Light", "kind": "directional", "intensity": 0.8}]},
            {"name": "Relieve", "position": [-0.8, 0, 3], "components": [{"type": "MeshRenderer", "mesh": {"type": "box", "size": [1, 1, 0.2]},
                                                                          "texture": "textures/relieve.png"}]},
            {"name": "Liso", "position": [0.8, 0, 3], "components": [{"type": "MeshRenderer", "mesh": {"type": "box", "size": [1, 1, 0.2]},
                                                                       "texture": "textures/liso.png"}]}]})");
        tw.frames(2);
        const std::string path = tw.data_dir() + "/relieve.png";
        Console console(tw.world(), [&tw](float dt) { tw.world().frame(dt); });
        ASSERT_TRUE(console.execute("screenshot " + path).ok);
        const Image img = read_png(path);
        ASSERT_EQ(img.w, 1280);
        relieve[side] = brightness(img.at(640 - 200, 360));
        liso[side] = brightness(img.at(640 + 200, 360));
        EXPECT_EQ(tw.errors(), "");
    }
    EXPECT_NEAR(liso[0], liso[1], 0.02f) << "no normal map: the same from both sides";
    EXPECT_GT(liso[0], 0.2f) << "lit at all";
    EXPECT_GT(std::abs(relieve[0] - relieve[1]), 0.15f) << "the normal map leans its light to one side";
}

}  // namespace
}  // namespace horda
