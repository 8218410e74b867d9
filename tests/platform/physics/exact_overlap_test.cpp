// Sphere overlaps tested exactly against boxes, spheres and capsules (alone, in a body,
// turned, scaled, off-centre), just inside and just outside, and meshes through Bullet.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

struct OverlapCase {
    const char* name;
    const char* object;  // one scene object, at the origin unless it says otherwise
    Vec3 centre;
    float radius;
    bool touches;
};

class ExactOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ExactOverlap, JustInsideOrJustOutside) {
    const OverlapCase& oc = GetParam();
    TestWorld tw;
    tw.load_text(std::string(R"({"objects": [)") + oc.object + "]}");
    const auto found = tw->system<PhysicsWorld>()->overlap_sphere(oc.centre, oc.radius);
    EXPECT_EQ(found.size(), oc.touches ? 1u : 0u);
}

// A unit box reaches 0.5 from its centre; a sphere of radius 0.5 and a capsule of radius
// 0.5 and height 2 (its ends 1 from the centre) likewise on their axes.
const char* kBox = R"({"name": "A", "components": [{"type": "BoxCollider"}]})";
const char* kTurnedBox = R"({"name": "A", "rotation": [0, 45, 0], "components": [{"type": "BoxCollider"}]})";
const char* kScaledBox = R"({"name": "A", "scale": [2, 1, 1], "components": [{"type": "BoxCollider"}]})";
const char* kSphere = R"({"name": "A", "components": [{"type": "SphereCollider"}]})";
const char* kCapsule = R"({"name": "A", "components": [{"type": "CapsuleCollider"}]})";
const char* kBodyBox = R"({"name": "A", "components": [{"type": "RigidBody", "isKinematic": true},
    {"type": "BoxCollider", "center": [0, 2, 0]}]})";
const char* kMesh = R"({"name": "A", "components": [{"type": "MeshCollider",
    "vertices": [[-5, 0, -5], [-5, 0, 5], [5, 0, 5], [5, 0, -5]], "triangles": [0, 1, 2, 0, 2, 3]}]})";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactOverlap,
    ::testing::Values(OverlapCase{"BoxFaceInside", kBox, {1.49f, 0, 0}, 1, true},
                      OverlapCase{"BoxFaceOutside", kBox, {1.51f, 0, 0}, 1, false},
                      // The corner at (0.5, 0.5, 0.5) is 0.866 from the centre.
                      OverlapCase{"BoxCornerInside", kBox, {1, 1, 1}, 0.87f, true},
                      OverlapCase{"BoxCornerOutside", kBox, {1, 1, 1}, 0.85f, false},
                      // Turned 45°: its corner reaches 0.707 along x.
                      OverlapCase{"TurnedBoxCornerInside", kTurnedBox, {1.2f, 0, 0}, 0.5f, true},
                      OverlapCase{"TurnedBoxCornerOutside", kTurnedBox, {1.22f, 0, 0}, 0.5f, false},
                      OverlapCase{"ScaledBoxInside", kScaledBox, {1.49f, 0, 0}, 0.5f, true},
                      OverlapCase{"ScaledBoxOutside", kScaledBox, {1.51f, 0, 0}, 0.5f, false},
                      OverlapCase{"SphereInside", kSphere, {0, 0, 1.49f}, 1, true},
                      OverlapCase{"SphereOutside", kSphere, {0, 0, 1.51f}, 1, false},
                      OverlapCase{"CapsuleEndInside", kCapsule, {0, 1.99f, 0}, 1, true},
                      OverlapCase{"CapsuleEndOutside", kCapsule, {0, 2.01f, 0}, 1, false},
                      OverlapCase{"CapsuleSideInside", kCapsule, {1.49f, 0.4f, 0}, 1, true},
                      OverlapCase{"CapsuleSideOutside", kCapsule, {1.51f, 0.4f, 0}, 1, false},
                      OverlapCase{"BodyChildOffCentreInside", kBodyBox, {0, 2, 1.49f}, 1, true},
                      OverlapCase{"BodyChildOffCentreOutside", kBodyBox, {0, 0, 0}, 1.4f, false},
                      OverlapCase{"MeshThroughBulletInside", kMesh, {0, 0.9f, 0}, 1, true},
                      OverlapCase{"MeshThroughBulletOutside", kMesh, {0, 1.1f, 0}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horda::test
