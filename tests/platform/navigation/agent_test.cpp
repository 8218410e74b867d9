// Navigation agents on the crowd: paths around obstacles, stopping, turning,
// separation, placement and destinations off the mesh.
#include <gtest/gtest.h>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// A 30 m square yard (top at y = 0), a wall across its middle from x = -8 to 8, and an
// island out of reach at x = 40.
std::string yard(const std::string& agents) {
    return R"({"objects": [
      {"name": "Yard", "position": [0,-0.5,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [30,1,30]}]},
      {"name": "Wall", "position": [0,1.5,0], "components": [{"type": "NavMeshStatic", "walkable": false}, {"type": "BoxCollider", "size": [16,3,1]}]},
      {"name": "Island", "position": [40,-0.5,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [6,1,6]}]})" +
           agents + "]}";
}

std::string agent(const std::string& name, const Vec3& p, const std::string& fields = "") {
    return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(p.x) + "," +
           std::to_string(p.y) + "," + std::to_string(p.z) + R"(], "components": [{"type": "NavAgent")" +
           fields + "}]}";
}

float yaw_of(const SceneObject& o) {
    const Vec3 f = o.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

class Agents : public ::testing::Test {
protected:
    NavAgent* nav_agent(const std::string& path) { return tw.get<NavAgent>(path); }
    TestWorld tw;
};

TEST_F(Agents, WalksAroundAnObstacleToItsDestination) {
    tw.load_text(yard(agent("Zombie", Vec3(0, 0, -5))));
    SceneObject* zombie = tw.find("/Zombie");
    nav_agent("/Zombie")->set_destination(Vec3(0, 0, 5));
    float widest = 0;
    for (int i = 0; i < 30 * 20 && glm::distance(zombie->position(), Vec3(0, 0, 5)) > 0.3f; ++i) {
        tw.frames(1);
        widest = std::max(widest, std::abs(zombie->position().x));
        // Never inside the wall.
        EXPECT_FALSE(std::abs(zombie->position().x) < 8 && std::abs(zombie->position().z) < 0.5f) << i;
    }
    EXPECT_NEAR(glm::distance(zombie->position(), Vec3(0, 0, 5)), 0, 0.3f);
    EXPECT_GT(widest, 8.0f);  // went round the end of the wall
    EXPECT_NEAR(zombie->position().y, 0, 0.25f);
}

struct HoldCase {
    const char* name;
    const char* fields;
};

class HeldStill : public Agents, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldStill, DoesNotMoveOrTurn) {
    tw.load_text(yard(agent("Zombie", Vec3(-5, 0, -5), GetParam().fields)));
    SceneObject* zombie = tw.find("/Zombie");
    tw.frames(1);
    const Vec3 start = zombie->position();
    const Quat facing = zombie->rotation();
    nav_agent("/Zombie")->set_destination(Vec3(5, 0, -8));
    tw.run_for(0.5f);
    // Standing still, its object is not written at all: what hangs from it stays cached.
    const uint32_t version = zombie->local_version();
    tw.run_for(1.5f);
    EXPECT_LT(glm::distance(zombie->position(), start), 1e-3f);
    EXPECT_LT(quat_angle(zombie->rotation(), facing), 0.01f);
    EXPECT_EQ(zombie->local_version(), version);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldStill,
                         ::testing::Values(HoldCase{"Stopped", R"(, "isStopped": true)"},
                                           HoldCase{"SpeedZero", R"(, "speed": 0, "angularSpeed": 0)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Agents, StoppingMidWayHaltsAtOnceAndResumingFinishesThePath) {
    tw.load_text(yard(agent("Zombie", Vec3(-10, 0, -10))));
    SceneObject* zombie = tw.find("/Zombie");
    NavAgent* a = nav_agent("/Zombie");
    a->set_destination(Vec3(10, 0, -10));
    tw.run_for(1.5f);
    a->is_stopped = true;
    tw.frames(1);
    const Vec3 held = zombie->position();
    EXPECT_GT(held.x, -8.0f);  // was walking
    tw.run_for(1.0f);
    EXPECT_LT(glm::distance(zombie->position(), held), 1e-3f);
    a->is_stopped = false;
    tw.run_for(8.0f);
    EXPECT_NEAR(glm::distance(zombie->position(), Vec3(10, 0, -10)), 0, 0.3f);
}

class TurnRate : public Agents, public ::testing::WithParamInterface<float> {};

TEST_P(TurnRate, AngularSpeedLimitsTheTurnTowardTheMotion) {
    const float rate = GetParam();
    // Facing +Z, sent along +X: a 90° turn.
    tw.load_text(yard(agent("Zombie", Vec3(-10, 0, -10), R"(, "angularSpeed": )" + std::to_string(rate))));
    SceneObject* zombie = tw.find("/Zombie");
    nav_agent("/Zombie")->set_destination(Vec3(10, 0, -10));
    float previous = yaw_of(*zombie);
    for (int i = 0; i < 30; ++i) {
        tw.frames(1);
        const float yaw = yaw_of(*zombie);
        EXPECT_LE(std::abs(delta_angle(previous, yaw)), rate * tw.dt() + 0.01f) << "frame " << i;
        previous = yaw;
    }
    // After one second: 90° reached when the rate allows it, else still turning.
    EXPECT_NEAR(yaw_of(*zombie), std::min(90.0f, rate * (1.0f - 1.0f / 30)),
                rate >= 180 ? 2.0f : rate / 30 + 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, TurnRate, ::testing::Values(30.0f, 60.0f, 360.0f));

class KeepApart : public Agents, public ::testing::WithParamInterface<float> {};

TEST_P(KeepApart, AgentsKeepTheirRadiiApartAtACommonDestination) {
    const float r = GetParam();
    std::string agents;
    for (int i = 0; i < 4; ++i)
        agents += agent("Z" + std::to_string(i), Vec3(-10 + i * 3.0f, 0, -10),
                        R"(, "radius": )" + std::to_string(r));
    tw.load_text(yard(agents));
    for (int i = 0; i < 4; ++i) nav_agent("/Z" + std::to_string(i))->set_destination(Vec3(8, 0, -8));
    tw.run_for(8.0f);
    for (int i = 0; i < 4; ++i) {
        const Vec3 pi = tw.find("/Z" + std::to_string(i))->position();
        EXPECT_LT(glm::distance(pi, Vec3(8, 0, -8)), 2.5f + 2 * r);
        for (int j = i + 1; j < 4; ++j)
            EXPECT_GT(glm::distance(pi, tw.find("/Z" + std::to_string(j))->position()), 2 * r * 0.8f)
                << i << "," << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Radii, KeepApart, ::testing::Values(0.3f, 0.5f, 1.0f));

struct FarCase {
    const char* name;
    Vec3 destination;
    Vec3 expected;  // nearest reachable point
    float tolerance;
};

class OffMesh : public Agents, public ::testing::WithParamInterface<FarCase> {};

TEST_P(OffMesh, DestinationOffTheMeshGoesToTheNearestReachablePoint) {
    tw.load_text(yard(agent("Zombie", Vec3(5, 0, -5))));
    nav_agent("/Zombie")->set_destination(GetParam().destination);
    tw.run_for(10.0f);
    const Vec3 p = tw.find("/Zombie")->position();
    EXPECT_NEAR(p.x, GetParam().expected.x, GetParam().tolerance);
    EXPECT_NEAR(p.z, GetParam().expected.z, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffMesh,
                         ::testing::Values(FarCase{"BeyondTheEdge", {5, 0, -40}, {5, 0, -14.5f}, 0.6f},
                                           FarCase{"AboveTheYard", {5, 20, -10}, {5, 0, -10}, 0.6f},
                                           // Detour ends a partial path on the reachable polygon nearest
                                           // the target: the right edge, about level with the island.
                                           FarCase{
                                               "OnAnIslandOutOfReach", {40, 0, -1}, {14.5f, 0, -1}, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Agents, CopiesAndMovedObjectsSnapOntoTheMesh) {
    tw.load_text(yard(""));
    // An agent added at run time above the yard lands on it at once.
    SceneObject* spawned = tw->create_object("Spawned");
    spawned->set_position(Vec3(3, 1.5f, 3));
    NavAgent* a = spawned->add_component<NavAgent>();
    EXPECT_TRUE(a->on_navmesh());
    EXPECT_NEAR(spawned->position().y, 0, 0.25f);
    EXPECT_NEAR(spawned->position().x, 3, 0.05f);
    // Moved by code onto the wall's footprint: placed beside it.
    spawned->set_position(Vec3(2, 0, 0.1f));
    tw.frames(1);
    EXPECT_GT(std::abs(spawned->position().z), 0.9f);
    EXPECT_TRUE(a->warp(Vec3(-6, 0, 6)));
    EXPECT_NEAR(glm::distance(spawned->position(), Vec3(-6, 0, 6)), 0, 0.25f);
}

// An agent spawned while the crowd is full joins it as soon as another leaves.
TEST_F(Agents, AnAgentLeftOutOfAFullCrowdJoinsWhenASlotFrees) {
    std::string scene = yard(agent("First", Vec3(-5, 0, -5)) + agent("Second", Vec3(5, 0, -5)));
    scene.replace(0, 1, R"({"settings": {"navigation": {"maxAgents": 1}},)");
    tw.load_text(scene);
    NavAgent* second = nav_agent("/Second");
    EXPECT_FALSE(second->on_navmesh());
    EXPECT_NE(tw.errors().find("full"), std::string::npos);
    second->set_destination(Vec3(5, 0, -10));
    tw->destroy(tw.find("/First"));
    tw.frames(3 * 60);
    EXPECT_TRUE(second->on_navmesh());
    EXPECT_NEAR(glm::distance(tw.find("/Second")->position(), Vec3(5, 0, -10)), 0, 0.3f);
}

// Room asked for (a spawner's horde) grows a full crowd: the agents left out join it
// and those already in keep walking; beyond the limit the ask is an error in the log.
TEST_F(Agents, ReservedRoomGrowsTheCrowdAndTheAgentsLeftOutJoin) {
    std::string agents;
    for (int i = 0; i < 4; ++i) agents += agent("A" + std::to_string(i), Vec3(-6 + 4.0f * i, 0, -8));
    std::string scene = yard(agents);
    scene.replace(0, 1, R"({"settings": {"navigation": {"maxAgents": 2}},)");
    tw.load_text(scene);
    auto& nav = *tw->system<NavigationSystem>();
    EXPECT_EQ(nav.crowd_capacity(), 2);
    EXPECT_FALSE(nav_agent("/A3")->on_navmesh());
    EXPECT_NE(tw.errors().find("the crowd is full (2 agents"), std::string::npos) << tw.errors();
    for (int i = 0; i < 4; ++i)
        nav_agent("/A" + std::to_string(i))->set_destination(Vec3(-6 + 4.0f * i, 0, -12));

    nav.reserve_agents(tw.world(), 4);
    EXPECT_EQ(nav.crowd_capacity(), 4);
    EXPECT_EQ(nav.crowd()->max_agents(), 4);
    tw.frames(4 * 60);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(nav_agent("/A" + std::to_string(i))->on_navmesh());
        EXPECT_NEAR(glm::distance(tw.find("/A" + std::to_string(i))->position(), Vec3(-6 + 4.0f * i, 0, -12)),
                    0, 0.3f);
    }
    nav.reserve_agents(tw.world(), 3);  // less than there is: nothing changes
    EXPECT_EQ(nav.crowd()->max_agents(), 4);
    nav.reserve_agents(tw.world(), NavSettings::kMaxAgentsLimit + 1);
    EXPECT_EQ(nav.crowd_capacity(), NavSettings::kMaxAgentsLimit);
    EXPECT_NE(tw.errors().find("at most 4096"), std::string::npos) << tw.errors();
    // The next scene starts from its own settings again.
    tw.load_text(yard(""));
    EXPECT_EQ(nav.crowd_capacity(), 512);
}

TEST_F(Agents, StoppingDistanceEndsTheWalkShort) {
    tw.load_text(yard(agent("Zombie", Vec3(-10, 0, -10), R"(, "stoppingDistance": 3)")));
    nav_agent("/Zombie")->set_destination(Vec3(10, 0, -10));
    tw.run_for(10.0f);
    const float left = glm::distance(tw.find("/Zombie")->position(), Vec3(10, 0, -10));
    EXPECT_GT(left, 2.5f);
    EXPECT_LT(left, 3.5f);
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// A 40 m yard with pillars (many small polygons) and walls: where an agent whose
// destination is renewed every frame must follow one long path, not a fresh guess
// each frame.
std::string wall(const std::string& name, const Vec3& p, const Vec3& s) {
    return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(p.x) + "," +
           std::to_string(p.y) + "," + std::to_string(p.z) +
           R"(], "components": [{"type": "NavMeshStatic", "walkable": false}, {"type": "BoxCollider", "size": [)" +
           std::to_string(s.x) + "," + std::to_string(s.y) + "," + std::to_string(s.z) + "]}]}";
}

std::string pillar_yard(const std::string& walls, const std::string& agents) {
    std::string objects =
        R"({"name": "Yard", "position": [0,-0.5,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [40,1,40]}]})";
    int n = 0;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 5; ++j)
            objects += wall("P" + std::to_string(n++), Vec3(-16 + i * 4.5f, 1, -16 + j * 2.2f + (i % 2)),
                            Vec3(0.6f, 2, 0.6f));
    return R"({"objects": [)" + objects + walls + agents + "]}";
}

struct ChaseCase {
    const char* name;
    std::string walls;
    Vec3 start;
    Vec3 centre;     // the target wanders on a small circle around it
    float max_time;  // seconds; the way round at 4 m/s with some slack
};
void PrintTo(const ChaseCase& c, std::ostream* os) { *os << c.name; }

// The chase watched from nearby, or from a camera far enough away that the zombie
// steers at the crowd's far detail all the way.
class Chase : public Agents, public ::testing::WithParamInterface<std::tuple<ChaseCase, bool>> {};

TEST_P(Chase, ReachesATargetThatMovesEveryFrame) {
    const auto& [cc, watched_from_afar] = GetParam();
    const std::string eye = R"(, {"name": "Eye", "position": [)" +
                            std::string(watched_from_afar ? "0, 2, -200" : "0, 2, -10") +
                            R"(], "components": [{"type": "Camera"}]})";
    tw.load_text(pillar_yard(cc.walls, agent("Zombie", cc.start, R"(, "speed": 4)") + eye));
    SceneObject* zombie = tw.find("/Zombie");
    NavAgent* a = nav_agent("/Zombie");
    float t = 0;
    const Vec3 centre = cc.centre;  // a lambda cannot name a structured binding in clang 14
    auto target = [&] { return centre + Vec3(std::cos(t), 0, std::sin(t)); };
    int frames = 0;
    for (; frames < 30 * 40 && glm::distance(zombie->position(), target()) > 1.5f; ++frames) {
        t += 0.05f;  // 1.5 m/s on the circle
        a->set_destination(target());
        tw.frames(1);
    }
    EXPECT_LT(glm::distance(zombie->position(), target()), 1.5f);
    EXPECT_LT(frames * tw.dt(), cc.max_time);
    EXPECT_EQ(tw.world().system<NavigationSystem>()->crowd()->far(a->nav().index), watched_from_afar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Chase,
    ::testing::Combine(::testing::Values(
                           // An 8 m room whose door faces away: round the room to the door and back in.
                           ChaseCase{"IntoARoomThroughItsFarDoor",
                                     wall("RoomS", Vec3(0, 1, 6), Vec3(8.3f, 2, 0.3f)) +
                                         wall("RoomE", Vec3(4, 1, 10), Vec3(0.3f, 2, 8)) +
                                         wall("RoomW", Vec3(-4, 1, 10), Vec3(0.3f, 2, 8)) +
                                         wall("RoomN1", Vec3(-2.5f, 1, 14), Vec3(3.3f, 2, 0.3f)) +
                                         wall("RoomN2", Vec3(2.5f, 1, 14), Vec3(3.3f, 2, 0.3f)),
                                     Vec3(0, 0, -18), Vec3(0, 0, 10), 20},
                           // Inside a U open to the south, the target just beyond its closed end: a fresh
                           // quick search every frame heads for the wall and never gets out.
                           ChaseCase{"OutOfAUTrap",
                                     wall("Base", Vec3(0, 1, 0), Vec3(12.3f, 2, 0.3f)) +
                                         wall("SideE", Vec3(6, 1, -5), Vec3(0.3f, 2, 10)) +
                                         wall("SideW", Vec3(-6, 1, -5), Vec3(0.3f, 2, 10)),
                                     Vec3(0, 0, -2), Vec3(0, 0, 6), 15}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Far" : "_Near");
    });

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

struct SpawnCase {
    const char* name;
    Vec3 spawn;     // the spawn point the copy is made at
    Vec3 expected;  // where it stands on the mesh
};
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

class SpawnedCopy : public Agents, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(SpawnedCopy, SnapsToTheNearestPolygonAndWalks) {
    tw.load_text(yard(""));
    auto data = std::make_shared<PrefabData>();
    data->name = "Walker";
    data->file = "Walker.json";
    data->root =
        Json::parse(R"({"name": "Walker", "position": [100,50,100], "components": [{"type": "NavAgent"}]})");
    SceneObject* copy = tw->instantiate(Prefab(data), GetParam().spawn, quat_identity());
    NavAgent* a = copy->get_component<NavAgent>();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->on_navmesh());  // at once, inside the copy call
    EXPECT_NEAR(glm::distance(copy->position(), GetParam().expected), 0, 0.3f);
    a->set_destination(Vec3(-10, 0, -10));
    tw.run_for(8.0f);
    EXPECT_NEAR(glm::distance(copy->position(), Vec3(-10, 0, -10)), 0, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnedCopy,
                         ::testing::Values(SpawnCase{"OnTheMesh", {5, 0, -5}, {5, 0, -5}},
                                           SpawnCase{"AboveIt", {5, 1.2f, -5}, {5, 0, -5}},
                                           SpawnCase{"BelowIt", {5, -0.8f, -5}, {5, 0, -5}},
                                           SpawnCase{"JustOffTheEdge", {16.5f, 0, -5}, {14.5f, 0, -5}},
                                           SpawnCase{"InsideTheWall", {3, 1, 0}, {3, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Acceleration : public Agents, public ::testing::WithParamInterface<float> {};

TEST_P(Acceleration, LimitsHowFastTheAgentGetsUpToSpeed) {
    const float accel = GetParam();
    tw.load_text(yard(
        agent("Zombie", Vec3(-12, 0, -10), R"(, "speed": 4, "acceleration": )" + std::to_string(accel))));
    nav_agent("/Zombie")->set_destination(Vec3(12, 0, -10));
    for (int i = 1; i <= 15; ++i) {  // frame i: i crowd steps from rest
        tw.frames(1);
        const float speed = glm::length(nav_agent("/Zombie")->velocity());
        EXPECT_LE(speed, std::min(4.0f, accel * i * tw.dt()) + 0.05f) << "frame " << i;
        if (i == 15) {
            EXPECT_GE(speed, std::min(4.0f, accel * i * tw.dt()) * 0.8f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, Acceleration, ::testing::Values(2.0f, 8.0f, 100.0f));

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// Recast rounds the mesh up to whole cells of height: the agents still stand on the floor.
struct FloorCase {
    const char* name;
    float top;        // floor top
    float thickness;  // floor box height
};
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class StandsOnTheFloor : public Agents, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(StandsOnTheFloor, AgentHeightIsTheFloorsNotTheMeshs) {
    const FloorCase& fc = GetParam();
    const float y = fc.top - fc.thickness / 2;
    tw.load_text(R"({"objects": [{"name": "Floor", "position": [0,)" + std::to_string(y) +
                 R"(,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [20,)" +
                 std::to_string(fc.thickness) + R"(,20]}]})" + agent("Zombie", Vec3(-5, fc.top + 1, -5)) +
                 "]}");
    SceneObject* zombie = tw.find("/Zombie");
    EXPECT_NEAR(zombie->position().y, fc.top, 0.02f);  // placed
    nav_agent("/Zombie")->set_destination(Vec3(5, fc.top, 5));
    for (int i = 0; i < 60; ++i) {
        tw.frames(1);
        ASSERT_NEAR(zombie->position().y, fc.top, 0.02f) << "frame " << i;  // walking
    }
    const auto p = tw->system<NavigationSystem>()->nearest_point(Vec3(3, fc.top + 0.5f, 3));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, fc.top, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandsOnTheFloor,
                         ::testing::Values(FloorCase{"RoundHeight", 0, 1}, FloorCase{"HalfCell", 0, 1.1f},
                                           FloorCase{"Raised", 0.05f, 1}, FloorCase{"Odd", 0.13f, 0.37f},
                                           FloorCase{"Upstairs", 3, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// Up a 15° ramp onto a platform: the agent follows the real surface on the way.
TEST_F(Agents, WalksUpARampOnItsSurface) {
    // Ramp: 8 m long along +Z, rising 15°, its top edge at the platform (top y = 8 sin 15° ≈ 2.07).
    const float angle = glm::radians(15.0f), len = 8;
    const float rise = len * std::sin(angle), run = len * std::cos(angle);
    const Vec3 ramp_centre(0, rise / 2 - 0.1f * std::cos(angle), run / 2 + 0.1f * std::sin(angle));
    tw.load_text(R"({"objects": [
      {"name": "Floor", "position": [0,-0.5,-5], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [12,1,10]}]},
      {"name": "Ramp", "position": [)" +
                 std::to_string(ramp_centre.x) + "," + std::to_string(ramp_centre.y) + "," +
                 std::to_string(ramp_centre.z) + R"(], "rotation": [-15,0,0],
       "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [3,0.2,8]}]},
      {"name": "Platform", "position": [0,)" +
                 std::to_string(rise - 0.5f) + "," + std::to_string(run + 3) + R"(],
       "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [6,1,6]}]})" +
                 agent("Zombie", Vec3(0, 0, -4), R"(, "speed": 2)") + "]}");
    SceneObject* zombie = tw.find("/Zombie");
    nav_agent("/Zombie")->set_destination(Vec3(0, rise, run + 3));
    auto surface = [&](float z) { return z <= 0 ? 0.0f : z >= run ? rise : z * std::tan(angle); };
    float worst = 0;
    for (int i = 0; i < 30 * 12; ++i) {
        tw.frames(1);
        worst = std::max(worst, std::abs(zombie->position().y - surface(zombie->position().z)));
    }
    EXPECT_NEAR(zombie->position().z, run + 3, 0.3f);
    EXPECT_NEAR(zombie->position().y, rise, 0.03f);
    EXPECT_LT(worst, 0.08f);  // measured 0.04 (the slope rasterised in 0.2 m steps)
}

}  // namespace
}  // namespace horda::test
