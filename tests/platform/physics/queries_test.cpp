// Ray casts and sphere overlaps.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshData.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Along +Z from the origin: a screen on the "IgnoreRaycast" layer at z=2, a trigger at
// z=4, a zombie body at z=10 whose head collider sits on a child, a wall at z=5000.
const char* kRange = R"({"objects": [
  {"name": "Screen", "layer": "IgnoreRaycast", "position": [0,0,2],
   "components": [{"type": "BoxCollider", "size": [4,4,0.2]}]},
  {"name": "Zone", "position": [0,0,4], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4,4,1]}]},
  {"name": "Zombie", "position": [0,0,10], "components": [{"type": "RigidBody", "isKinematic": true}],
   "children": [{"name": "Head", "position": [0,1.5,0], "components": [{"type": "SphereCollider", "radius": 0.3}]},
                {"name": "Body", "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8}]}]},
  {"name": "Wall", "position": [0,0,5000], "components": [{"type": "BoxCollider", "size": [10,10,1]}]}
]})";

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float max_distance;
    bool hit_triggers;
    const char* collider_object;  // "" = no hit
    const char* owner;
    float distance;
};

class RayCast : public ::testing::TestWithParam<RayCase> {
protected:
    TestWorld tw;
};

TEST_P(RayCast, ReportsTheClosestAcceptedColliderAndItsBodyOwner) {
    const RayCase& rc = GetParam();
    tw.load_text(kRange);
    tw.frames(1);
    PhysicsWorld& physics = *tw->system<PhysicsWorld>();
    physics.queries_hit_triggers = rc.hit_triggers;
    const auto hit = physics.raycast(rc.origin, rc.direction, rc.max_distance);
    if (std::string(rc.collider_object).empty()) {
        EXPECT_FALSE(hit) << hit->collider->object().name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), rc.collider_object);
    EXPECT_EQ(hit->object->name(), rc.owner);
    EXPECT_NEAR(hit->distance, rc.distance, 0.01f);
    EXPECT_NEAR(glm::length(hit->point - (rc.origin + glm::normalize(rc.direction) * rc.distance)), 0, 0.01f);
    EXPECT_LT(glm::dot(hit->normal, rc.direction), 0);  // faces the ray
}

const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, RayCast,
    ::testing::Values(
        // The screen is skipped (layer); the trigger is seen by default.
        RayCase{"TriggerSeenByDefault", {0, 0, 0}, {0, 0, 1}, kInf, true, "Zone", "Zone", 3.5f},
        RayCase{"TriggersOff", {0, 0, 0}, {0, 0, 1}, kInf, false, "Body", "Zombie", 9.6f},
        RayCase{"ChildColliderReportsBodyOwner", {0, 1.5f, 5}, {0, 0, 2}, kInf, true, "Head", "Zombie", 4.7f},
        RayCase{"NoLengthLimit", {0, -3, 0}, {0, 0, 1}, kInf, true, "Wall", "Wall", 4999.5f},
        RayCase{"MaxDistanceStopsShort", {0, -3, 0}, {0, 0, 1}, 4000.0f, true, "", "", 0},
        RayCase{"NothingBehind", {0, 0, 0}, {0, 0, -1}, kInf, true, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Overlap, ReturnsEachColliderInsideOnce) {
    TestWorld tw;
    tw.load_text(R"({"objects": [
      {"name": "Twin", "position": [1,0,0], "components": [{"type": "BoxCollider"}, {"type": "SphereCollider", "radius": 0.7}]},
      {"name": "Barrel", "position": [0,0,2], "components": [{"type": "RigidBody"}, {"type": "CapsuleCollider"}],
       "children": [{"name": "Lid", "position": [0,1,0], "components": [{"type": "BoxCollider", "size": [0.5,0.1,0.5]}]}]},
      {"name": "Far", "position": [0,0,9], "components": [{"type": "BoxCollider"}]},
      {"name": "Ghost", "position": [-1,0,0], "components": [{"type": "SphereCollider", "isTrigger": true}]}
    ]})");
    PhysicsWorld& physics = *tw->system<PhysicsWorld>();
    auto names = [&](float radius) {
        std::vector<std::string> out;
        for (Collider* c : physics.overlap_sphere(Vec3(0), radius)) out.push_back(c->object().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Visible before the first step: freshly loaded colliders are already in the world.
    EXPECT_EQ(names(3.5f), (std::vector<std::string>{"Barrel", "Ghost", "Lid", "Twin", "Twin"}));
    physics.queries_hit_triggers = false;
    EXPECT_EQ(names(3.5f), (std::vector<std::string>{"Barrel", "Lid", "Twin", "Twin"}));
    EXPECT_EQ(names(0.2f), std::vector<std::string>{});
    tw.find("/Twin")->get_component<BoxCollider>()->set_enabled(false);
    EXPECT_EQ(names(3.5f), (std::vector<std::string>{"Barrel", "Lid", "Twin"}));
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// A mesh carried by a component, as the mesh renderer does.
class QuadMesh : public Component, public MeshProvider {
public:
    QuadMesh() {
        data_.positions = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
        data_.indices = {0, 1, 2, 0, 2, 3};
    }
    const MeshData* mesh_data() const override { return &data_; }
    static void register_type(Registry& r) {
        if (r.once("QuadMesh")) r.component<QuadMesh>("QuadMesh");
    }

private:
    MeshData data_;
};

TEST(MeshColliders, TrianglesFromAMeshProviderOrFromFields) {
    QuadMesh::register_type(Registry::instance());
    TestWorld tw;
    tw.load_text(R"({"objects": [
      {"name": "Rendered", "position": [0,0,0], "scale": 2, "components": [{"type": "QuadMesh"}, {"type": "MeshCollider"}]},
      {"name": "Listed", "position": [30,1,0], "components": [{"type": "MeshCollider",
         "vertices": [[-1,0,-1],[-1,0,1],[1,0,1],[1,0,-1]], "triangles": [0,1,2,0,2,3]}]},
      {"name": "Ball", "position": [8,2,0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]}
    ]})");
    auto& physics = *tw->system<PhysicsWorld>();
    auto down = [&](float x) {
        const auto hit = physics.raycast(Vec3(x, 10, 0), Vec3(0, -1, 0));
        return hit ? hit->collider->object().name() + "@" + std::to_string(static_cast<int>(std::lround(hit->point.y * 10)))
                   : std::string("none");
    };
    EXPECT_EQ(down(9.5f), "Rendered@0");   // scaled by 2: reaches x = 10
    EXPECT_EQ(down(10.5f), "none");
    EXPECT_EQ(down(30.5f), "Listed@10");
    tw.run_for(1.5f);
    EXPECT_NEAR(tw.find("/Ball")->position().y, 0.5f, 0.05f);  // rests on the mesh
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

TEST(BodyChildren, ColliderMovedOnAChildOfABodyMovesWithIt) {
    TestWorld tw;
    tw.set_dt(0.02f);
    tw.load_text(R"({"objects": [
      {"name": "Zombie", "components": [{"type": "RigidBody", "isKinematic": true}],
       "children": [{"name": "Arm", "position": [1,0,0], "components": [{"type": "BoxCollider", "size": [0.2,0.2,0.2]}]}]}
    ]})");
    tw.frames(1);
    auto& physics = *tw->system<PhysicsWorld>();
    ASSERT_TRUE(physics.raycast(Vec3(1, 5, 0), Vec3(0, -1, 0)));
    tw.find("/Zombie/Arm")->set_local_position(Vec3(-1, 0, 0));
    tw.frames(1);
    EXPECT_FALSE(physics.raycast(Vec3(1, 5, 0), Vec3(0, -1, 0)));
    const auto hit = physics.raycast(Vec3(-1, 5, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, tw.find("/Zombie"));
}

}  // namespace
}  // namespace horda::test
