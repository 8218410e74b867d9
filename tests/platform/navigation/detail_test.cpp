// How much steering an agent gets by where it is from the camera: full detail where the
// player sees it, the crowd's far detail beyond NavigationSystem::kFarDistance or off to
// the side or behind (beyond kAroundDistance), full again only well inside those lines
// (no flicker for an agent walking on one), and full detail for every agent of a scene
// without a camera.
#include <gtest/gtest.h>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

std::string scene(bool camera) {
    return std::string(R"({"objects": [
      {"name": "Yard", "position": [0,-0.5,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [90,1,10]}]},
      {"name": "Zombie", "position": [0,0,0], "components": [{"type": "NavAgent", "isStopped": true}]})") +
           (camera ? R"(, {"name": "Eye", "position": [0,0,0], "components": [{"type": "Camera"}]})" : "") +
           "]}";
}

class CrowdDetail : public ::testing::Test {
protected:
    void SetUp() override {
        tw.load_text(scene(true));
        eye = tw.find("/Eye");
        zombie = tw.get<NavAgent>("/Zombie");
    }
    // The camera `distance` m from the zombie along x, its view turned `degrees` away from it.
    void watch_from(float distance, float degrees) {
        eye->set_position(Vec3(distance, 0, 0));
        const float a = glm::radians(degrees);
        eye->set_rotation(quat_look_rotation(Vec3(-std::cos(a), 0, std::sin(a)), kUp));
        tw.frames(1);
    }
    bool far() { return tw.world().system<NavigationSystem>()->crowd()->far(zombie->nav().index); }
    TestWorld tw;
    SceneObject* eye = nullptr;
    NavAgent* zombie = nullptr;
};

struct Step {
    float distance, degrees;
    bool far;
};

TEST_F(CrowdDetail, FarBeyondTheFarDistanceAndNearAgainOnlyWithinTheNearOne) {
    const float far_at = NavigationSystem::kFarDistance, near_at = NavigationSystem::kNearDistance;
    // Looking at the zombie, the camera walks away and back.
    const Step steps[] = {{5, 0, false},
                          {far_at - 0.5f, 0, false},
                          {far_at + 0.5f, 0, true},
                          {(far_at + near_at) / 2, 0, true},
                          {near_at + 0.5f, 0, true},
                          {near_at - 0.5f, 0, false},
                          {(far_at + near_at) / 2, 0, false},
                          {far_at + 10, 0, true},
                          {2, 0, false}};
    for (const Step& s : steps) {
        watch_from(s.distance, s.degrees);
        EXPECT_EQ(far(), s.far) << "camera at " << s.distance << " m";
    }
}

TEST_F(CrowdDetail, FarOutOfViewAndNearAgainWellInsideIt) {
    const float out = NavigationSystem::kOutOfViewDegrees, in = NavigationSystem::kInViewDegrees;
    const float around = NavigationSystem::kAroundDistance;
    // At 10 m the camera turns away from the zombie and back; close by, it never leaves full detail.
    const Step steps[] = {{10, 0, false},
                          {10, out - 2, false},
                          {10, out + 2, true},
                          {10, 180, true},
                          {10, (out + in) / 2, true},
                          {10, in - 2, false},
                          {10, (out + in) / 2, false},
                          {10, -(out + 2), true},
                          {around - 1, 180, false},
                          {around - 1, 90, false}};
    for (const Step& s : steps) {
        watch_from(s.distance, s.degrees);
        EXPECT_EQ(far(), s.far) << "camera at " << s.distance << " m, turned " << s.degrees
                                << " degrees away";
    }
}

TEST(CrowdDetailWithoutCamera, EveryAgentSteersAtFullDetail) {
    TestWorld tw;
    tw.load_text(scene(false));
    NavAgent* zombie = tw.get<NavAgent>("/Zombie");
    zombie->object().set_position(Vec3(40, 0, 0));  // far from the origin
    tw.frames(2);
    ASSERT_TRUE(zombie->on_navmesh());
    EXPECT_FALSE(tw.world().system<NavigationSystem>()->crowd()->far(zombie->nav().index));
}

}  // namespace
}  // namespace horda::test
