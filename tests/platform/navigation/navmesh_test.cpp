// Navmesh build from level data: marked geometry, agent size settings, the build
// made while loading versus the objects in place.
#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/model/MeshData.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

std::string floor_scene(const std::string& settings, const std::string& extra = "") {
    return R"({"settings": {"navigation": )" + settings + R"(}, "objects": [
      {"name": "Floor", "position": [0,-0.5,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [10,1,10]}]})" +
           extra + "]}";
}

struct ErosionCase {
    float agent_radius;
    float corner;  // nearest walkable point to (5, 0, 5) is (corner, 0, corner)
};

class AgentSize : public ::testing::TestWithParam<ErosionCase> {};

TEST_P(AgentSize, WalkableAreaKeepsTheAgentRadiusFromEdges) {
    TestWorld tw;
    tw.load_text(floor_scene(R"({"agentRadius": )" + std::to_string(GetParam().agent_radius) + "}"));
    const auto p = tw->system<NavigationSystem>()->nearest_point(Vec3(5, 0, 5));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, GetParam().corner, 0.3f);
    EXPECT_NEAR(p->z, GetParam().corner, 0.3f);
    EXPECT_NEAR(p->y, 0.0f, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(Radii, AgentSize,
                         ::testing::Values(ErosionCase{0.5f, 4.5f}, ErosionCase{1.0f, 4.0f},
                                           ErosionCase{2.0f, 3.0f}));

TEST(NavMeshBuild, OnlyMarkedGeometryCountsAndObstaclesCutHoles) {
    TestWorld tw;
    tw.load_text(floor_scene("{}", R"(,
      {"name": "Crate", "position": [0,0.5,0], "components": [{"type": "NavMeshStatic", "walkable": false}, {"type": "BoxCollider", "size": [2,1,2]}]},
      {"name": "Unmarked", "position": [30,-0.5,0], "components": [{"type": "BoxCollider", "size": [10,1,10]}]},
      {"name": "Building", "position": [-30,0,0], "components": [{"type": "NavMeshStatic"}],
       "children": [{"name": "Slab", "position": [0,-0.5,0], "components": [{"type": "BoxCollider", "size": [6,1,6]}]}]})"));
    auto& nav = *tw->system<NavigationSystem>();
    ASSERT_TRUE(nav.navmesh());
    // Not on the crate (an obstacle), but around it.
    const auto on_crate = nav.nearest_point(Vec3(0, 1, 0));
    ASSERT_TRUE(on_crate);
    EXPECT_LT(on_crate->y, 0.3f);
    EXPECT_GT(std::max(std::abs(on_crate->x), std::abs(on_crate->z)),
              1.1f);  // crate half-size 1, edges simplified
    // The unmarked floor is not walkable; a marked parent marks its children.
    const auto far = nav.nearest_point(Vec3(30, 0, 0));
    ASSERT_TRUE(far);
    EXPECT_LT(far->x, 5.0f);
    const auto slab = nav.nearest_point(Vec3(-30, 0, 0));
    ASSERT_TRUE(slab);
    EXPECT_NEAR(slab->x, -30.0f, 0.1f);
}

struct BadSetting {
    const char* settings;
    const char* key;
};

class NavSettingsRefused : public ::testing::TestWithParam<BadSetting> {};

TEST_P(NavSettingsRefused, SceneIsRefusedNamingTheKey) {
    TestWorld tw;
    try {
        tw.load_text(floor_scene(GetParam().settings));
        FAIL() << "scene accepted";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().key), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NavSettingsRefused,
                         ::testing::Values(BadSetting{R"({"agentRadius": "big"})", "agentRadius"},
                                           BadSetting{R"({"agentSlope": 95})", "agentSlope"},
                                           BadSetting{R"({"agentHieght": 2})", "agentHieght"},
                                           BadSetting{R"({"cellSize": 0})", "cellSize"},
                                           BadSetting{R"({"maxAgents": 2.5})", "maxAgents"},
                                           BadSetting{R"({"maxAgents": 0.5})", "maxAgents"},
                                           BadSetting{R"({"maxAgents": 1e12})", "maxAgents"}));

// A cell size far too small for the level (or an agent far too big for the cells)
// gives a grid Recast cannot count: the scene loads without a navmesh and says why.
TEST(NavMeshBuild, AGridTooLargeToBuildLeavesNoNavmeshAndAnError) {
    for (const char* settings :
         {R"({"cellSize": 0.00001})", R"({"cellHeight": 0.00001, "agentHeight": 100000})",
          R"({"agentRadius": 1e30})"}) {
        TestWorld tw;
        tw.load_text(floor_scene(settings));
        EXPECT_EQ(tw->system<NavigationSystem>()->navmesh(), nullptr) << settings;
        EXPECT_NE(tw.errors().find("navmesh"), std::string::npos) << settings;
    }
}

// Geometry with an infinite or NaN coordinate (sizes and scales too large for a float,
// multiplied out), or with no area on the ground, is refused with a reason, not handed
// to Recast (whose rasteriser would write outside its grid).
TEST(NavMeshBuild, GeometryThatIsNotFiniteIsRefused) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vec3 size : {Vec3(4, 1, inf), Vec3(nan, 1, 4), Vec3(-inf, inf, 1)}) {
        NavGeometry g;
        g.add_box(Mat4(1), Vec3(0), Vec3(10, 1, 10), true);
        g.add_box(Mat4(1), Vec3(2, 1, 2), size, false);
        std::string error;
        EXPECT_EQ(NavMesh::build(g, NavSettings(), error), nullptr);
        EXPECT_NE(error.find("not a finite number"), std::string::npos) << error;
    }
    // No depth at all, or so far out that the box's depth is lost in float steps.
    for (const Vec3 center : {Vec3(0), Vec3(0, 0.5f, 2147483648.0f)}) {
        NavGeometry g;
        g.add_box(Mat4(1), center, Vec3(3, 1, center.z == 0 ? 0 : 0.6f), false);
        std::string error;
        EXPECT_EQ(NavMesh::build(g, NavSettings(), error), nullptr);
        EXPECT_NE(error.find("no area on the ground"), std::string::npos) << error;
    }
}

// Scenes and templates in a temporary asset folder, for loads by name.
class NavAssets : public ::testing::Test {
protected:
    NavAssets() {
        write(
            "prefabs/Block.json",
            R"({"name": "Block", "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [4,1,4]}]})");
    }
    void write(const std::string& file, const std::string& text) { root_.write(file, text); }
    RuntimeOptions options() const {
        RuntimeOptions o;
        o.extra_asset_roots = {root_.str()};
        return o;
    }
    TempDir root_{"horda-nav"};
};

TEST_F(NavAssets, AsynchronousLoadBuildsWhileLoadingIncludingTemplates) {
    write("scenes/Yard.json", R"({"objects": [
      {"name": "Floor", "position": [0,-0.5,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [10,1,10]}]},
      {"name": "Annex", "prefab": "Block", "position": [20,-0.5,0], "override": {"BoxCollider": {"size": [8,1,8]}}}
    ]})");
    TestWorld tw(options());
    auto op = tw->load_scene_async("Yard");
    for (int i = 0; i < 5000 && !op->done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the worker runs in real time
        tw.frames(1);
    }
    ASSERT_TRUE(op->done);
    ASSERT_FALSE(op->failed) << op->error;
    auto& nav = *tw->system<NavigationSystem>();
    EXPECT_TRUE(nav.built_while_loading());
    const auto annex = nav.nearest_point(Vec3(23, 0, 3));  // inside the enlarged template box
    ASSERT_TRUE(annex);
    EXPECT_NEAR(annex->x, 23.0f, 0.1f);
}

// A mesh carried by a component, as the mesh renderer does: a 6 m square at the origin.
class SquareMesh : public Component, public MeshProvider {
public:
    SquareMesh() {
        data_.positions = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {3, 0, -3}};
        data_.indices = {0, 1, 2, 0, 2, 3};
    }
    const MeshData* mesh_data() const override { return &data_; }
    static void register_type(Registry& r) {
        if (r.once("SquareMesh")) r.component<SquareMesh>("SquareMesh");
    }

private:
    MeshData data_;
};

TEST_F(NavAssets, WhatOnlyTheObjectsCanTellIsRebuiltFromThem) {
    SquareMesh::register_type(Registry::instance());
    // The mesh collider takes its triangles from the renderer, which the file does not hold.
    write("scenes/Plaza.json", R"({"objects": [
      {"name": "Plaza", "position": [10,0,0], "components": [{"type": "NavMeshStatic"}, {"type": "SquareMesh"}, {"type": "MeshCollider"}]}
    ]})");
    TestWorld tw(options());
    tw.load("Plaza");
    auto& nav = *tw->system<NavigationSystem>();
    EXPECT_FALSE(nav.built_while_loading());
    const auto p = nav.nearest_point(Vec3(10, 0, 0));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 10.0f, 0.1f);
    EXPECT_NEAR(p->y, 0.0f, 0.25f);
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// A complete path between the mesh points nearest to `a` and `b`.
bool reachable(const NavMesh& mesh, const Vec3& a, const Vec3& b) {
    const auto from = mesh.nearest(a, Vec3(0.5f, 1, 0.5f));
    const auto to = mesh.nearest(b, Vec3(0.5f, 1, 0.5f));
    if (!from || !to) return false;
    dtPolyRef path[256];
    int count = 0;
    const dtStatus status = mesh.query().findPath(from->poly, to->poly, &from->position.x, &to->position.x,
                                                  &mesh.filter(), path, &count, 256);
    return dtStatusSucceed(status) && !dtStatusDetail(status, DT_PARTIAL_RESULT) && count > 0 &&
           path[count - 1] == to->poly;
}

struct ClimbCase {
    float step;   // height of a walkable block beside the floor
    float climb;  // settings.navigation.agentClimb
    bool reachable;
};

class AgentClimb : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(AgentClimb, StepsUpToTheClimbHeightJoinTheFloor) {
    const ClimbCase& cc = GetParam();
    TestWorld tw;
    tw.load_text(floor_scene(
        R"({"agentClimb": )" + std::to_string(cc.climb) + "}",
        R"(, {"name": "Step", "position": [0,)" + std::to_string(cc.step / 2) +
            R"(,8], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [10,)" +
            std::to_string(cc.step) + R"(,6]}]})"));
    const NavMesh* mesh = tw->system<NavigationSystem>()->navmesh();
    ASSERT_TRUE(mesh);
    ASSERT_TRUE(mesh->nearest(Vec3(0, cc.step, 9), Vec3(0.5f, 0.3f, 0.5f)));  // the step's top is walkable
    EXPECT_EQ(reachable(*mesh, Vec3(0, 0, -2), Vec3(0, cc.step, 9)), cc.reachable);
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentClimb,
                         ::testing::Values(ClimbCase{0.3f, 0.4f, true}, ClimbCase{0.6f, 0.4f, false},
                                           ClimbCase{0.6f, 0.8f, true}));

struct SlopeCase {
    float tilt;   // degrees, a slab alone beside the floor
    float slope;  // settings.navigation.agentSlope
    bool walkable;
};

class AgentSlope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(AgentSlope, SurfacesSteeperThanTheSlopeAreNotWalked) {
    const SlopeCase& sc = GetParam();
    TestWorld tw;
    tw.load_text(floor_scene(
        R"({"agentSlope": )" + std::to_string(sc.slope) + "}",
        R"(, {"name": "Slab", "position": [20,2,0], "rotation": [)" + std::to_string(sc.tilt) +
            R"(,0,0], "components": [{"type": "NavMeshStatic"}, {"type": "BoxCollider", "size": [6,0.2,6]}]})"));
    const NavMesh* mesh = tw->system<NavigationSystem>()->navmesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->nearest(Vec3(20, 2, 0), Vec3(1, 1.5f, 1)).has_value(), sc.walkable);
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentSlope,
                         ::testing::Values(SlopeCase{0, 45, true}, SlopeCase{30, 45, true},
                                           SlopeCase{30, 20, false}, SlopeCase{35, 40, true},
                                           SlopeCase{35, 30, false}, SlopeCase{50, 45, false}));

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

struct HeightCase {
    float height;      // settings.navigation.agentHeight
    bool under_table;  // the floor below a 1.5 m table top is walkable
};

class AgentHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(AgentHeight, LowCeilingsKeepOutTallAgents) {
    TestWorld tw;
    tw.load_text(floor_scene(
        R"({"agentHeight": )" + std::to_string(GetParam().height) + "}",
        R"(, {"name": "Table", "position": [0,1.6,0], "components": [{"type": "NavMeshStatic", "walkable": false}, {"type": "BoxCollider", "size": [4,0.2,4]}]})"));
    const NavMesh* mesh = tw->system<NavigationSystem>()->navmesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->nearest(Vec3(0, 0, 0), Vec3(0.3f, 0.3f, 0.3f)).has_value(), GetParam().under_table);
}

// Heights quantise to cells of 0.2 m, rounded against the agent: keep clear of the edge.
INSTANTIATE_TEST_SUITE_P(Cases, AgentHeight,
                         ::testing::Values(HeightCase{2.0f, false}, HeightCase{1.0f, true}));

}  // namespace
}  // namespace horda::test
