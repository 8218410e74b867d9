// What the render system gathers and batches each frame (null renderer, no GL).
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

namespace horda {
namespace {

// Default tessellation of a sphere, built by the batching test so that its triangle count follows
// the mesh code instead of a number copied here.
MeshShape sphere_shape() {
    MeshShape s;
    s.type = "sphere";
    return s;
}

// Pastes its arguments into JSON text unchecked. `components` is a comma-separated list without
// brackets, and a non-empty `extra` must end in a comma because it lands right before the
// "components" key.
std::string object(const std::string& name, const std::string& components, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", )" + extra + R"("components": [)" + components + "]}";
}

// Joins ready-made object texts into a level. The default "{}" leaves every setting unspecified,
// which the tests use to get a scene without fog.
std::string scene(const std::vector<std::string>& objects, const std::string& settings = "{}") {
    std::string s = R"({"settings": )" + settings + R"(, "objects": [)";
    for (size_t i = 0; i < objects.size(); ++i) s += (i ? ", " : "") + objects[i];
    return s + "]}";
}

const std::string kCamera = object("Cam", R"({"type": "Camera"})", R"("position": [0, 0, -10], )");

class RenderSystemTest : public ::testing::Test {
protected:
    // The engine's own quality: the game's settings choose a phone's, with fewer lights.
    RenderSystemTest() { render().set_quality(RenderQuality::High); }
    RenderFrame frame(const std::string& json) {
        tw_.load_text(json);
        tw_.frames(1);
        RenderFrame f;
        render().build_frame(tw_.world(), f);
        return f;
    }
    RenderSystem& render() { return *tw_->system<RenderSystem>(); }
    test::TestWorld tw_;
};

TEST_F(RenderSystemTest, BatchesByMeshAndMaterialLookSkippingHiddenRenderers) {
    std::vector<std::string> objects{kCamera};
    auto renderer = [](const std::string& fields) { return R"({"type": "MeshRenderer", )" + fields + "}"; };
    for (int i = 0; i < 30; ++i)
        objects.push_back(object("Box" + std::to_string(i), renderer(R"("mesh": "box")")));
    // Colours and emissive colours vary per instance and do not split a batch.
    for (int i = 0; i < 20; ++i)
        objects.push_back(
            object("Ball" + std::to_string(i),
                   renderer(R"("mesh": "sphere", "color": [)" + std::to_string(i / 20.0) +
                            R"(, 0, 0], "emissive": [0, 0.)" + std::to_string(i % 10) + R"(, 0])")));
    for (int i = 0; i < 5; ++i)
        objects.push_back(object("Crate" + std::to_string(i),
                                 renderer(R"("mesh": "box", "texture": "procedural/checker")")));
    for (int i = 0; i < 3; ++i)
        objects.push_back(
            object("Glass" + std::to_string(i), renderer(R"("mesh": "box", "color": [1, 1, 1, 0.5])")));
    objects.push_back(object("Off", renderer(R"("mesh": "box", "enabled": false)")));
    objects.push_back(object("Hidden", renderer(R"("mesh": "box")"), R"("active": false, )"));

    const RenderFrame f = frame(scene(objects));
    int non_empty = 0, instances = 0;
    for (const MeshBatch& b : f.batches) {
        if (b.instances.empty()) continue;
        ++non_empty;
        instances += static_cast<int>(b.instances.size());
    }
    EXPECT_EQ(non_empty, 4);  // plain boxes, spheres, textured boxes, see-through boxes
    EXPECT_EQ(instances, 58);

    // The null renderer counts one call per batch.
    render().render(tw_.world());
    EXPECT_EQ(render().stats().draw_calls, 4);
    EXPECT_EQ(render().stats().instances, 58);
    EXPECT_EQ(render().stats().triangles,
              38 * 12 + 20 * static_cast<long long>(sphere_shape().build()->indices.size() / 3));

    // Switching a renderer off at run time takes it out of the next frame.
    tw_.find("/Box0")->get_component<MeshRenderer>()->set_enabled(false);
    tw_.find("/Ball0")->set_active(false);
    tw_.frames(1);
    EXPECT_EQ(render().stats().instances, 56);
}

TEST_F(RenderSystemTest, DrawsChildrenWithTheirWorldTransforms) {
    const RenderFrame f = frame(scene(
        {kCamera, R"({"name": "Parent", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "scale": [2, 2, 2], "children": [)" +
                      object("Child", R"({"type": "MeshRenderer"})", R"("position": [0, 0, 1], )") + "]}"}));
    ASSERT_EQ(f.batches.size(), 1u);
    ASSERT_EQ(f.batches[0].instances.size(), 1u);
    const Mat4& m = f.batches[0].instances[0].model;
    // The child sits 1 unit along the parent's +Z, which yaw 90 turns to +X, scaled by 2.
    const Vec3 origin(m * Vec4(0, 0, 0, 1));
    EXPECT_NEAR(origin.x, 3, 1e-4f);
    EXPECT_NEAR(origin.y, 2, 1e-4f);
    EXPECT_NEAR(origin.z, 3, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(m[0])), 2, 1e-4f);
}

TEST_F(RenderSystemTest, KeepsTheNearestLightsAndSkipsOffOrDarkOnes) {
    std::vector<std::string> objects{
        kCamera, object("Sun", R"({"type": "Light", "kind": "directional", "intensity": 0.5})"),
        object("Moon", R"({"type": "Light", "kind": "directional", "intensity": 0.2})"),
        object("Off", R"({"type": "Light", "enabled": false})"),
        object("Dark", R"({"type": "Light", "intensity": 0})")};
    // 20 point lights in a row along +Z, 5 units apart, range 2.
    for (int i = 0; i < 20; ++i)
        objects.push_back(object("P" + std::to_string(i),
                                 R"({"type": "Light", "range": 2, "color": [1, 0.5, 0]})",
                                 R"("position": [0, 0, )" + std::to_string(i * 5) + "], "));
    const RenderFrame f = frame(scene(objects));
    ASSERT_EQ(f.lights.size(), static_cast<size_t>(1 + Renderer::kMaxLights));
    EXPECT_EQ(f.lights[0].type, LightData::Type::Directional);
    // The stronger sun; colour and intensity as the lighting uses them, linear (the
    // intensity as seen: 0.5 looks half as bright, so 0.5^2.2).
    EXPECT_FLOAT_EQ(f.lights[0].color.x, std::pow(0.5f, 2.2f));
    float farthest = 0;
    for (size_t i = 1; i < f.lights.size(); ++i) {
        EXPECT_EQ(f.lights[i].type, LightData::Type::Point);
        EXPECT_FLOAT_EQ(f.lights[i].color.y, std::pow(0.5f, 2.2f));  // a colour of 0.5, linear
        farthest = std::max(farthest, f.lights[i].position.z);
    }
    EXPECT_FLOAT_EQ(farthest, 75);  // P0..P15 win, P16..P19 are farther

    // Intensity changed at run time shows in the next frame.
    tw_.find("/Sun")->get_component<Light>()->intensity = 2;
    RenderFrame g;
    render().build_frame(tw_.world(), g);
    EXPECT_FLOAT_EQ(g.lights[0].color.x, std::pow(2.0f, 2.2f));
}

TEST_F(RenderSystemTest, TheFirstEnabledCameraDrawsWithItsFieldOfView) {
    const RenderFrame f =
        frame(scene({object("Off", R"({"type": "Camera", "enabled": false})"),
                     object("Main", R"({"type": "Camera", "fov": 40, "near": 0.5, "far": 90})",
                            R"("position": [0, 1, -3], )")}));
    ASSERT_TRUE(f.has_camera);
    EXPECT_FLOAT_EQ(f.camera_position.y, 1);
    const Mat4 expected = glm::perspective(glm::radians(40.0f), 1280.0f / 720.0f, 0.5f, 90.0f);
    EXPECT_NEAR(f.projection[1][1], expected[1][1], 1e-5f);
    // A point 10 units in front of the camera lands in the middle of the view.
    const Vec4 clip = f.projection * f.view * Vec4(0, 1, 7, 1);
    EXPECT_NEAR(clip.x / clip.w, 0, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0, 1e-5f);
    EXPECT_GT(clip.z / clip.w, -1);
    EXPECT_LT(clip.z / clip.w, 1);

    tw_.find("/Main")->get_component<Camera>()->fov = 70;
    RenderFrame g;
    render().build_frame(tw_.world(), g);
    EXPECT_LT(g.projection[1][1], f.projection[1][1]);
}

// What the camera (at z = -10, looking along +Z, fog ending 40 m out) cannot see is
// left out of the frame; whatever may show any part of itself stays.
TEST_F(RenderSystemTest, MeshesOutOfViewOrWhollyInTheFogAreLeftOut) {
    struct Case {
        const char* name;
        const char* placement;  // position (and scale) of a unit box
        bool drawn;
    };
    const Case cases[] = {
        {"InFront", R"("position": [0, 0, 0], )", true},
        {"Behind", R"("position": [0, 0, -15], )", false},
        {"FarLeft", R"("position": [-40, 0, 0], )", false},
        {"Above", R"("position": [0, 30, 0], )", false},
        {"AtTheEdge", R"("position": [-7, 0, 0], )", true},  // its corner crosses the side plane
        {"BeyondTheFog", R"("position": [0, 0, 31.5], )", false},
        {"JustInsideTheFog", R"("position": [0, 0, 29.8], )", true},
        {"LargeBeyondTheFog", R"("position": [0, 0, 45], "scale": [30, 30, 30], )", true},  // reaches within
        {"LargeBehindButReachingIn", R"("position": [0, 0, -11.5], "scale": [4, 4, 4], )", true},
    };
    std::vector<std::string> objects{kCamera};
    for (const Case& c : cases)
        objects.push_back(object(c.name, R"({"type": "MeshRenderer", "mesh": "box"})", c.placement));
    const RenderFrame f = frame(scene(objects, R"({"render": {"fog": {"start": 10, "end": 40}}})"));
    std::vector<Vec3> drawn;
    for (const MeshBatch& b : f.batches)
        for (const MeshInstance& i : b.instances) drawn.push_back(Vec3(i.model[3]));
    for (const Case& c : cases) {
        const Vec3 at(tw_.find(std::string("/") + c.name)->position());
        const bool found = std::find(drawn.begin(), drawn.end(), at) != drawn.end();
        EXPECT_EQ(found, c.drawn) << c.name;
    }
    // Without fog, the far box shows.
    const RenderFrame clear = frame(scene(objects));
    size_t instances = 0;
    for (const MeshBatch& b : clear.batches) instances += b.instances.size();
    EXPECT_EQ(instances, 6u);
}

TEST_F(RenderSystemTest, WorldTextsAndDebugBoxesAreGathered) {
    const RenderFrame f = frame(scene(
        {kCamera, object("Label", R"({"type": "WorldText", "text": "HEAD SHOT", "size": 0.3})"),
         object("Empty", R"({"type": "WorldText"})"),
         object("Zone", R"({"type": "DebugBox", "size": [2, 2, 2], "solid": true, "color": [1, 0, 0, 0.3]})",
                R"("position": [5, 0, 0], )")}));
    // The Empty label has no text and must not produce an entry.
    ASSERT_EQ(f.texts.size(), 1u);
    EXPECT_EQ(f.texts[0].text, "HEAD SHOT");
    // A box has 12 edges, one line for each.
    ASSERT_EQ(f.lines.size(), 12u);
    for (const DebugLine& l : f.lines) {
        // The box is centred on x = 5 and 2 wide, so line ends lie at x = 4 or 6. The length check
        // after it rules out face diagonals, which would measure about 2.83.
        EXPECT_NEAR(std::abs(l.a.x - 5), 1, 1e-4f);
        EXPECT_NEAR(glm::distance(l.a, l.b), 2, 1e-4f);
    }
    // The "solid" flag adds a filled box to the mesh batches, transparent because of its alpha of
    // 0.3.
    ASSERT_EQ(f.batches.size(), 1u);
    EXPECT_TRUE(f.batches[0].transparent);
}

TEST_F(RenderSystemTest, ReadsFogAmbientAndBackgroundAndEachSceneStartsFromTheDefaults) {
    frame(scene(
        {kCamera},
        R"({"render": {"ambient": [0.1, 0.2, 0.3], "background": "#ff0000", "fog": {"color": [0, 0, 1], "start": 2, "end": 9}}})"));
    RenderSettings s = render().settings();
    EXPECT_FLOAT_EQ(s.ambient.g, 0.2f);
    EXPECT_FLOAT_EQ(s.background.r, 1);
    EXPECT_TRUE(s.background_set);
    EXPECT_TRUE(s.fog);
    EXPECT_FLOAT_EQ(s.fog_end, 9);
    frame(scene({kCamera}, R"({"render": {"fog": true}})"));
    s = render().settings();
    EXPECT_TRUE(s.fog);
    EXPECT_FALSE(s.background_set);
    EXPECT_FLOAT_EQ(s.fog_end, RenderSettings{}.fog_end);
    frame(scene({kCamera}));
    EXPECT_FALSE(render().settings().fog);
}

TEST_F(RenderSystemTest, ABadRenderSettingRefusesTheSceneAndTheCurrentOneKeepsItsSettings) {
    frame(scene({kCamera}, R"({"render": {"fog": {"start": 1, "end": 5}, "exposure": 1.5}})"));
    EXPECT_FLOAT_EQ(render().settings().exposure, 1.5f);
    for (const char* bad : {R"({"render": {"fog": {"start": 9, "end": 2}}})",
                            R"({"render": {"exposure": 0}})", R"({"render": {"exposure": 9}})"}) {
        EXPECT_THROW(frame(scene({kCamera}, bad)), LoadError) << bad;
        EXPECT_TRUE(render().settings().fog) << bad;
        EXPECT_FLOAT_EQ(render().settings().fog_end, 5) << bad;
        EXPECT_FLOAT_EQ(render().settings().exposure, 1.5f) << bad;
    }
}

// Decals stay from frame to frame in a ring: the 97th replaces the oldest; one without a
// plane or a size is dropped; a scene load clears them.
TEST_F(RenderSystemTest, DecalsAreKeptInARingUntilTheNextSceneLoad) {
    frame(scene({kCamera}));
    for (size_t i = 0; i < RenderSystem::kMaxDecals + 1; ++i) {
        Decal d;
        d.position = Vec3(float(i), 0, 0);
        render().add_decal(d);
    }
    Decal flat;
    flat.normal = Vec3(0);
    render().add_decal(flat);
    Decal empty;
    empty.size = 0;
    render().add_decal(empty);
    RenderFrame f;
    render().build_frame(tw_.world(), f);
    ASSERT_EQ(f.decals.size(), RenderSystem::kMaxDecals);
    EXPECT_FLOAT_EQ(f.decals[0].position.x, float(RenderSystem::kMaxDecals))
        << "the newest took the oldest's place";
    EXPECT_FLOAT_EQ(f.decals[1].position.x, 1);
    render().renderer().draw(f);
    EXPECT_EQ(render().stats().triangles, 2 * static_cast<long long>(RenderSystem::kMaxDecals));
    EXPECT_EQ(render().stats().draw_calls, 1) << "one call for all the blood";
    frame(scene({kCamera}));
    EXPECT_TRUE(render().decals().empty());
}

}  // namespace
}  // namespace horda

namespace horda {
namespace {

// The quality preset: Low emits fewer particles than High from the same effect, pulls the
// fog in (what lies beyond it is left out of the frame) and lights a frame with fewer
// local lights; High is the level as made.
TEST_F(RenderSystemTest, LowQualityEmitsFewerParticlesCullsNearerAndLightsLessThanHigh) {
    std::vector<std::string> objects{
        kCamera, object("Fuego", R"({"type": "ParticleSystem", "preset": "fire", "looping": "loop"})"),
        object("Lejos", R"({"type": "MeshRenderer", "mesh": "box"})", R"("position": [0, 0, 22], )")};
    for (int i = 0; i < 10; ++i)
        objects.push_back(object("Luz" + std::to_string(i),
                                 R"({"type": "Light", "kind": "point", "range": 5})",
                                 R"("position": [)" + std::to_string(i) + R"(, 2, 0], )"));
    const std::string json = scene(objects, R"({"render": {"fog": {"start": 10, "end": 40}}})");
    struct Medida {
        size_t particulas = 0, instancias = 0, luces = 0;
        float fin_niebla = 0;
    };
    auto medir = [&](RenderQuality q) {
        render().set_quality(q);
        tw_.load_text(json);
        tw_.run_for(2);
        RenderFrame f;
        render().build_frame(tw_.world(), f);
        Medida m;
        m.particulas = tw_.find("/Fuego")->get_component<ParticleSystem>()->particles().size();
        for (const MeshBatch& b : f.batches) m.instancias += b.instances.size();
        m.luces = f.lights.size();
        m.fin_niebla = f.settings.fog_end;
        return m;
    };
    const Medida alta = medir(RenderQuality::High), media = medir(RenderQuality::Medium),
                 baja = medir(RenderQuality::Low);
    ASSERT_GT(alta.particulas, 20u);
    EXPECT_LT(media.particulas, alta.particulas);
    EXPECT_LT(baja.particulas, media.particulas);
    EXPECT_NEAR(float(baja.particulas) / float(alta.particulas), 0.4f, 0.1f);
    EXPECT_FLOAT_EQ(alta.fin_niebla, 40);
    EXPECT_FLOAT_EQ(media.fin_niebla, 40);
    EXPECT_LT(baja.fin_niebla, 32) << "the box 32 m out is beyond Low's fog";
    EXPECT_EQ(alta.instancias, 1u);
    EXPECT_EQ(baja.instancias, 0u);
    EXPECT_EQ(alta.luces, 10u);
    EXPECT_EQ(media.luces, 8u);
    EXPECT_EQ(baja.luces, 4u);
}

}  // namespace
}  // namespace horda
