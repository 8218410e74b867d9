// A crowd closing on one point stays apart: agents started on top of each other, all
// sent to the same place, end with no two closer than their radii allow (DetourCrowd
// alone averaged the pushes and left them packed), and they still get there; the same
// for a horde far from the camera, steered at the crowd's far detail.
#include <gtest/gtest.h>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

TEST(CrowdSeparation, AHordeSentToOnePointStaysApartAndArrives) {
    const std::pair<int, bool> cases[] = {{40, false}, {200, false}, {40, true}, {200, true}};
    for (const auto& [agents, far] : cases) {  // below and above the horde settings
        SCOPED_TRACE(std::to_string(agents) + (far ? " agents far from the camera" : " agents"));
        TestWorld tw;
        std::string objects = R"({"name": "Suelo", "position": [0, -0.5, 0],
            "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [60, 1, 60]}]})";
        for (int i = 0; i < agents; ++i)
            objects +=
                R"(, {"name": "A)" + std::to_string(i) + R"(", "position": [)" +
                std::to_string(-20 + (i % 4) * 0.05) +
                R"(, 0, 0], "components": [{"type": "NavAgent", "speed": 2, "radius": 0.4, "stoppingDistance": 1}]})";
        if (far)
            objects += R"(, {"name": "Eye", "position": [0, 2, 150], "components": [{"type": "Camera"}]})";
        tw.load_text(R"({"settings": {"navigation": {"maxAgents": 256}}, "objects": [)" + objects + "]}");
        std::vector<NavAgent*> crowd;
        for (int i = 0; i < agents; ++i) crowd.push_back(tw.get<NavAgent>("/A" + std::to_string(i)));
        for (NavAgent* a : crowd) a->set_destination(Vec3(10, 0, 0));
        tw.run_for(25);
        int packed = 0;  // pairs whose bodies (two thirds of the radii) overlap
        float nearest_to_goal = 1e9f;
        for (size_t i = 0; i < crowd.size(); ++i) {
            const Vec3 p = crowd[i]->object().position();
            nearest_to_goal = std::min(nearest_to_goal, glm::distance(Vec2(p.x, p.z), Vec2(10, 0)));
            for (size_t j = i + 1; j < crowd.size(); ++j) {
                const Vec3 q = crowd[j]->object().position();
                if (glm::distance(Vec2(p.x, p.z), Vec2(q.x, q.z)) < 0.54f) ++packed;
            }
        }
        EXPECT_EQ(packed, 0);
        EXPECT_LT(nearest_to_goal, 1.3f) << "the first ones got there";
        EXPECT_EQ(tw.world().system<NavigationSystem>()->crowd()->far(crowd[0]->nav().index), far);
    }
}

}  // namespace
}  // namespace horda::test
