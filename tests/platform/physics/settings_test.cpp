// The physics settings of a scene file: gravity and whether queries see triggers.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// A trigger at z = 4 in front of a wall at z = 10, and a ball falling freely far off.
std::string scene_with(const std::string& settings) {
    // The settings text is spliced in ahead of "objects", so it must be empty or end with its own
    // comma. Along +Z the trigger's face is at 3.5 and the wall's at 9.5; the ball at x = 50 stays
    // out of both queries.
    return R"({)" + settings + R"("objects": [
      {"name": "Zone", "position": [0,0,4], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4,4,1]}]},
      {"name": "Wall", "position": [0,0,10], "components": [{"type": "BoxCollider", "size": [10,10,1]}]},
      {"name": "Ball", "position": [50,0,0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}
    ]})";
}

struct SettingsCase {
    const char* name;
    const char* settings;  // "settings" entry, with its trailing comma, or ""
    const char* ray_hits;  // first collider along +Z from the origin
    bool overlap_has_zone;
    float gravity_y;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettingsCase. Failures then show the case name instead of raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class PhysicsSceneSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PhysicsSceneSettings, QueriesAndGravityFollowTheSceneFile) {
    const SettingsCase& sc = GetParam();
    TestWorld tw;
    tw.set_dt(0.02f);
    tw.load_text(scene_with(sc.settings));
    PhysicsWorld& physics = *tw->system<PhysicsWorld>();
    // No frame has run yet: colliders and settings must be in force as soon as load_text returns.
    const auto hit = physics.raycast(Vec3(0), Vec3(0, 0, 1));
    // Stops the test here on a miss, since the next line dereferences the hit.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), sc.ray_hits);
    // A radius of 1 around the zone's centre ends at z = 5, well short of the wall, so only the
    // trigger is in question.
    const auto inside = physics.overlap_sphere(Vec3(0, 0, 4), 1);
    const bool zone =
        std::any_of(inside.begin(), inside.end(), [](Collider* c) { return c->object().name() == "Zone"; });
    EXPECT_EQ(zone, sc.overlap_has_zone);
    EXPECT_NEAR(physics.gravity().y, sc.gravity_y, 1e-5f);
    tw.frames(50);  // one second of free fall
    // The check above reads the stored setting; this one shows that bodies obey it. After 50 ×
    // 0.02 = 1 s the speed equals gravity: -9.81, or -1.62 in MoonGravity.
    EXPECT_NEAR(tw.get<RigidBody>("/Ball")->velocity().y, sc.gravity_y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsSceneSettings,
    ::testing::Values(SettingsCase{"Defaults", "", "Zone", true, -9.81f},
                      SettingsCase{"QueriesSkipTriggers",
                                   R"("settings": {"physics": {"queriesHitTriggers": false}},)", "Wall",
                                   false, -9.81f},
                      SettingsCase{"MoonGravity", R"("settings": {"physics": {"gravity": [0,-1.62,0]}},)",
                                   "Zone", true, -1.62f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSceneSettings, EachSceneStartsFromTheDefaults) {
    TestWorld tw;
    // Both settings differ from their defaults, so anything left over from this scene would show
    // after the second load into the same world.
    tw.load_text(
        scene_with(R"("settings": {"physics": {"queriesHitTriggers": false, "gravity": [0,0,0]}},)"));
    EXPECT_FALSE(tw->system<PhysicsWorld>()->queries_hit_triggers);
    tw.load_text(scene_with(""));
    EXPECT_TRUE(tw->system<PhysicsWorld>()->queries_hit_triggers);
    EXPECT_NEAR(tw->system<PhysicsWorld>()->gravity().y, -9.81f, 1e-5f);
}

struct BadPhysics {
    const char* settings;
    // Text the error message must contain, so that the writer of a scene can find the bad entry.
    const char* key;
};

class PhysicsSettingsRefused : public ::testing::TestWithParam<BadPhysics> {};

TEST_P(PhysicsSettingsRefused, SceneIsRefusedNamingTheKey) {
    TestWorld tw;
    try {
        tw.load_text(scene_with(std::string(R"("settings": {"physics": )") + GetParam().settings + "},"));
        // Reached only when nothing was thrown. An exception other than LoadError is not caught
        // below and fails the test too.
        FAIL() << "scene accepted";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().key), std::string::npos) << e.what();
    }
}

// Covers a vector one number short, a string for a vector, a number for a boolean, a misspelled
// key that must not be silently skipped, and a list in place of the object. The last has no key
// inside it, so the message must name the entry itself.
INSTANTIATE_TEST_SUITE_P(Cases, PhysicsSettingsRefused,
                         ::testing::Values(BadPhysics{R"({"gravity": [0,-9.81]})", "gravity"},
                                           BadPhysics{R"({"gravity": "down"})", "gravity"},
                                           BadPhysics{R"({"queriesHitTriggers": 1})", "queriesHitTriggers"},
                                           BadPhysics{R"({"queriesHitTrigger": false})", "queriesHitTrigger"},
                                           BadPhysics{R"([])", "settings.physics"}));

}  // namespace
}  // namespace horda::test
