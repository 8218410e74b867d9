// A scene's "settings" go through one registered reader for every system: an unknown
// section or key, a wrong type or a value out of range refuses the scene, naming the
// file and the key, and the scene before stays.
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// The settings text is pasted in unquoted, so it must be a complete JSON value; it need not be an
// object, which lets a case pass "[]". The single object keeps the rest of the scene valid, so a
// refusal can only come from the settings.
std::string scene_with(const std::string& settings) {
    return R"({"settings": )" + settings + R"(, "objects": [{"name": "A"}]})";
}

// One refused scene. The name becomes the suffix of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct BadSettings {
    const char* name;
    const char* settings;
    const char* message;  // expected part of the error, after "Ajustes.json: "
};

class SettingsRefused : public ::testing::TestWithParam<BadSettings> {};

TEST_P(SettingsRefused, TheSceneIsRefusedNamingTheKeyAndTheSceneBeforeStays) {
    TestWorld tw;
    // These values differ from the defaults (gravity -9.81, mouse not captured), so the checks at
    // the end catch a refused load that resets the systems as well as one that applies part of its
    // settings.
    tw.load_text(scene_with(R"({"physics": {"gravity": [0, -1, 0]}, "capture_mouse": true})"), "Antes");
    try {
        tw.load_text(scene_with(GetParam().settings), "Ajustes");
        // Reached only when the load did not throw; FAIL leaves the test at once, so the checks
        // below run only after a refusal.
        FAIL() << "accepted";
    } catch (const LoadError& e) {
        const std::string what = e.what();
        // A substring match: the file name and the key must appear together, but the message may
        // go on after the expected part, as the density case relies on.
        EXPECT_NE(what.find(std::string("Ajustes.json: ") + GetParam().message), std::string::npos) << what;
    }
    EXPECT_EQ(tw->active_scene_name(), "Antes");
    EXPECT_NEAR(tw->system<PhysicsWorld>()->gravity().y, -1, 1e-6f);
    EXPECT_TRUE(tw->system<InputSystem>()->scene_captures_mouse());
}

// Cases go system by system: unknown keys, wrong types, then values out of range. -1e39 is valid
// JSON and fits a double, but is beyond a float's limit of about 3.4e38. A slope of exactly 90 is
// refused because that bound is exclusive. Fog start 9 and end 2 are compared with each other, so
// the error names the section instead of one key. Both bad hex colours have the six characters of
// a real one after the "#", so a check of length alone would let them through.
INSTANTIATE_TEST_SUITE_P(
    EverySystem, SettingsRefused,
    ::testing::Values(
        BadSettings{"not_an_object", R"([])", "key 'settings': expected an object"},
        BadSettings{"unknown_section", R"({"audio": {"volume": 1}})",
                    "key 'settings.audio': unknown key 'audio'"},
        BadSettings{"physics_unknown", R"({"physics": {"gravty": [0, -1, 0]}})",
                    "key 'settings.physics.gravty': unknown key"},
        BadSettings{"physics_wrong_type", R"({"physics": {"queriesHitTriggers": 1}})",
                    "key 'settings.physics.queriesHitTriggers': expected true or false"},
        BadSettings{"physics_infinite", R"({"physics": {"gravity": [0, -1e39, 0]}})",
                    "key 'settings.physics.gravity': number out of range"},
        BadSettings{"navigation_unknown", R"({"navigation": {"cellsize": 0.3}})",
                    "key 'settings.navigation.cellsize': unknown key"},
        BadSettings{"navigation_wrong_type", R"({"navigation": {"maxAgents": "many"}})",
                    "key 'settings.navigation.maxAgents': expected an integer"},
        BadSettings{
            "navigation_range", R"({"navigation": {"agentSlope": 90}})",
            "key 'settings.navigation.agentSlope': 90 is out of range: expected above 0 and below 90"},
        BadSettings{"navigation_agents", R"({"navigation": {"maxAgents": 5000}})",
                    "key 'settings.navigation.maxAgents': 5000 is out of range: expected from 1 to 4096"},
        BadSettings{"render_unknown", R"({"render": {"fgo": true}})",
                    "key 'settings.render.fgo': unknown key"},
        BadSettings{"render_wrong_type", R"({"render": {"ambient": "dark"}})",
                    "key 'settings.render.ambient': expected a colour"},
        BadSettings{"render_fog_unknown", R"({"render": {"fog": {"colour": [1, 1, 1]}}})",
                    "key 'settings.render.fog.colour': unknown key"},
        BadSettings{"render_fog_wrong_type", R"({"render": {"fog": 1}})",
                    "key 'settings.render.fog': expected true, false or an object"},
        BadSettings{"render_fog_order", R"({"render": {"fog": {"start": 9, "end": 2}}})",
                    "key 'settings.render': \"fog.end\" must be beyond \"fog.start\""},
        BadSettings{"render_fog_density", R"({"render": {"fog": {"density": -1}}})",
                    "key 'settings.render.fog.density': -1 is out of range"},
        // The two hex colours the old readers disagreed on.
        BadSettings{"render_hex_signs", R"({"render": {"background": "#-1-1-1"}})",
                    "key 'settings.render.background': expected a colour"},
        BadSettings{"render_hex_prefixes", R"({"render": {"background": "#0x0x0x"}})",
                    "key 'settings.render.background': expected a colour"},
        BadSettings{"input_unknown", R"({"capture_mice": true})", "key 'settings.capture_mice': unknown key"},
        BadSettings{"input_capture_wrong_type", R"({"capture_mouse": "yes"})",
                    "key 'settings.capture_mouse': expected true or false"},
        BadSettings{"input_touch_wrong_type", R"({"emulate_touch_with_mouse": 1})",
                    "key 'settings.emulate_touch_with_mouse': expected true or false"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SceneSettings, EverySystemReadsItsOwnKeysAndAbsentOnesAreTheDefaults) {
    TestWorld tw;
    // One scene sets keys for every system together, so each reader must take its own and leave
    // the others alone. The "comment" key is accepted without belonging to any system.
    tw.load_text(scene_with(R"({"comment": "all of them",
        "physics": {"gravity": [0, -1.62, 0], "queriesHitTriggers": false},
        "navigation": {"agentRadius": 0.3, "maxAgents": 64},
        "render": {"background": "#336699", "fog": false},
        "capture_mouse": true, "emulate_touch_with_mouse": true})"));
    EXPECT_NEAR(tw->system<PhysicsWorld>()->gravity().y, -1.62f, 1e-6f);
    EXPECT_FALSE(tw->system<PhysicsWorld>()->queries_hit_triggers);
    EXPECT_FLOAT_EQ(tw->system<NavigationSystem>()->settings().agent_radius, 0.3f);
    EXPECT_EQ(tw->system<NavigationSystem>()->settings().max_agents, 64);
    // The middle pair of "#336699" is green: 0x66 is 102, and 102 / 255 = 0.4.
    EXPECT_NEAR(tw->system<RenderSystem>()->settings().background.g, 0x66 / 255.0f, 1e-6f);
    EXPECT_TRUE(tw->system<RenderSystem>()->settings().background_set);
    EXPECT_TRUE(tw->system<InputSystem>()->scene_captures_mouse());
    EXPECT_TRUE(tw->system<InputSystem>()->input().emulate_touch_with_mouse());

    // Loaded into the same world, so the systems still hold the values read above; empty settings
    // must bring the defaults back instead of leaving the last scene's gravity or agent limit in
    // place.
    tw.load_text(scene_with("{}"));
    EXPECT_NEAR(tw->system<PhysicsWorld>()->gravity().y, -9.81f, 1e-5f);
    EXPECT_TRUE(tw->system<PhysicsWorld>()->queries_hit_triggers);
    // Compared with a fresh NavSettings instead of a number, so changing the default there does
    // not break this test.
    EXPECT_EQ(tw->system<NavigationSystem>()->settings().max_agents, NavSettings{}.max_agents);
    // This flag tells a scene that named a background from one that did not, whatever colour is
    // stored.
    EXPECT_FALSE(tw->system<RenderSystem>()->settings().background_set);
    // The two input keys behave differently when absent: mouse capture belongs to the scene and
    // falls back to false, while touch emulation keeps the true set by the scene before.
    EXPECT_FALSE(tw->system<InputSystem>()->scene_captures_mouse());
    EXPECT_TRUE(tw->system<InputSystem>()->input().emulate_touch_with_mouse());  // unchanged when absent
}

}  // namespace
}  // namespace horda::test
