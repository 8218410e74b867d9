// The hand-play room (scenes/walk_around.json) driven as a person would, through the console:
// keys walk, the mouse looks, the on-screen stick walks, the look panel turns (also
// with the mouse playing a finger, which then does not turn twice), space plays a shot.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/audio/AudioSource.h"
#include "platform/automation/Console.h"
#include "platform/character/FirstPersonController.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

class WalkAround : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(HORDA_TEST_FIXTURES "/../platform/character/scenes/walk_around.json"));
        std::stringstream text;
        text << in.rdbuf();
        tw.load_text(text.str(), "WalkAround");
        ASSERT_EQ(tw.errors(), "");
        player = tw.find("/Player");
        controller = player->get_component<FirstPersonController>();
        run("frames 10");
        ASSERT_TRUE(controller->grounded());
    }
    void run(const std::string& line) {
        const ConsoleResult r = console.execute(line);
        ASSERT_TRUE(r.ok) << line << ": " << r.text;
    }
    TestWorld tw;
    Console console{tw.world(), [this](float dt) { tw->frame(dt); }};
    SceneObject* player = nullptr;
    FirstPersonController* controller = nullptr;
};

TEST_F(WalkAround, KeysMouseStickLookPanelAndASound) {
    // Keys.
    float z = player->position().z;
    run("key w down");
    run("frames 30");
    run("key w up");
    EXPECT_GT(player->position().z - z, 3.0f);

    // Mouse: 50 px = 5 units = 10 degrees.
    float yaw = controller->yaw();
    run("mouse move 50 0");
    run("frames 1");
    EXPECT_NEAR(controller->yaw() - yaw, 10, 1e-3f);

    // On-screen stick (centre at (220, 200)), pushed fully right: walks along the body's right.
    run("frames 10");
    const Vec3 right = player->right();
    const Vec3 before = player->position();
    run("touch down 0 220 200");
    run("touch move 0 320 200");
    run("frames 30");
    run("touch up 0 320 200");
    EXPECT_GT(glm::dot(player->position() - before, right), 3.0f);

    // Look panel (right half of the screen): a finger dragged 40 px turns 8 degrees.
    run("frames 1");
    yaw = controller->yaw();
    run("touch down 0 1000 360");
    run("frames 1");
    run("touch move 0 1040 360");
    run("frames 2");
    run("touch up 0 1040 360");
    run("frames 2");
    EXPECT_NEAR(controller->yaw() - yaw, 8, 1e-3f);

    // The mouse as a finger on the panel: the drag turns the view as a finger's, once.
    run("mouse move 900 300");  // onto the panel (and turning)
    run("frames 1");
    yaw = controller->yaw();
    run("mouse button 0 down");
    run("frames 1");
    run("mouse move 40 0");
    run("frames 2");
    run("mouse button 0 up");
    run("frames 2");
    EXPECT_NEAR(controller->yaw() - yaw, 8, 1e-3f);

    // Space plays the shot.
    auto* source = player->get_component<AudioSource>();
    EXPECT_FALSE(source->is_playing());
    run("key space down");
    run("frames 1");
    EXPECT_TRUE(source->is_playing());
}

}  // namespace
}  // namespace horda::test
