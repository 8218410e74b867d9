// Ray casts and sphere overlaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "platform/model/MeshData.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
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

// One ray into kRange and its expected answer. `direction` need not have unit length.
// `collider_object` names the object carrying the collider and `owner` the one holding its body,
// which are the same object when there is no body. With an empty `collider_object` the owner and
// distance are not looked at.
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
    // The switch belongs to the physics world, not to the single query, so it has to be set before
    // the cast.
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
    // The direction is normalised here because the distance is in metres, not in multiples of the
    // vector passed in.
    EXPECT_NEAR(glm::length(hit->point - (rc.origin + glm::normalize(rc.direction) * rc.distance)), 0, 0.01f);
    EXPECT_LT(glm::dot(hit->normal, rc.direction), 0);  // faces the ray
}

// Passed as max_distance to mean no limit.
const float kInf = std::numeric_limits<float>::infinity();

// The distances are the centre less the half size. The zone's near face is at 4 - 0.5 = 3.5, the
// body's capsule at 10 - 0.4 = 9.6, and the head, seen from z = 5, at 5 - 0.3 = 4.7, which would
// be 2.35 if distances were counted in lengths of {0, 0, 2}. Rays at y = -3 pass below the zone,
// which ends at y = -2, and below the zombie, so they meet only the wall at 5000 - 0.5; a limit of
// 4000 stops short of it.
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

// An object appears once per collider, hence "Twin" twice for its box and its sphere. Child
// colliders of a body are listed under their own names ("Lid"), not under the body's.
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
    // The names are sorted so that the test does not depend on the order in which the overlap
    // returns its colliders.
    auto names = [&](float radius) {
        std::vector<std::string> out;
        for (Collider* c : physics.overlap_sphere(Vec3(0), radius)) out.push_back(c->object().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Visible before the first step: freshly loaded colliders are already in the world.
    EXPECT_EQ(names(3.5f), (std::vector<std::string>{"Barrel", "Ghost", "Lid", "Twin", "Twin"}));
    // Overlaps follow the same switch as ray casts, and "Ghost", the only trigger, drops out.
    physics.queries_hit_triggers = false;
    EXPECT_EQ(names(3.5f), (std::vector<std::string>{"Barrel", "Lid", "Twin", "Twin"}));
    // The nearest collider is Twin's sphere, whose surface comes to 1 - 0.7 = 0.3 from the origin,
    // so a radius of 0.2 touches nothing.
    EXPECT_EQ(names(0.2f), std::vector<std::string>{});
    // Takes effect without a step: Twin's sphere remains and its box is gone.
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
    // A flat 10 x 10 square at y = 0, made of two triangles that share the diagonal from corner 0
    // to corner 2. The corners are wound so that both face up.
    QuadMesh() {
        data_.positions = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
        data_.indices = {0, 1, 2, 0, 2, 3};
    }
    // Points into this component, so the result is valid only while the component lives.
    const MeshData* mesh_data() const override { return &data_; }
    static void register_type(Registry& r) {
        if (r.once("QuadMesh")) r.component<QuadMesh>("QuadMesh");
    }

private:
    MeshData data_;
};

// "Rendered" gives its MeshCollider no triangles, which therefore come from the QuadMesh beside
// it. "Listed" has no provider and brings its own vertices and indices.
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
    // Gives the object hit and the height in rounded tenths of a metre as one string, so a point
    // at y = 1 on "Listed" reads "Listed@10". Rounding keeps float noise out of the comparison.
    auto down = [&](float x) {
        const auto hit = physics.raycast(Vec3(x, 10, 0), Vec3(0, -1, 0));
        return hit ? hit->collider->object().name() + "@" +
                         std::to_string(static_cast<int>(std::lround(hit->point.y * 10)))
                   : std::string("none");
    };
    EXPECT_EQ(down(9.5f), "Rendered@0");  // scaled by 2: reaches x = 10
    EXPECT_EQ(down(10.5f), "none");
    EXPECT_EQ(down(30.5f), "Listed@10");
    // The ball comes down at x = 8, beyond the 5 m of the unscaled square, so it lands only if the
    // scale reaches the shape used for contacts as well as the one used for rays. Its radius of
    // 0.5 is the height at which it rests.
    tw.run_for(1.5f);
    EXPECT_NEAR(tw.find("/Ball")->position().y, 0.5f, 0.05f);  // rests on the mesh
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// The arm has a collider but no body, so it is part of the zombie's body. Moving the child must
// move its shape inside that body, although the body itself stays where it is.
TEST(BodyChildren, ColliderMovedOnAChildOfABodyMovesWithIt) {
    TestWorld tw;
    tw.set_dt(0.02f);
    tw.load_text(R"({"objects": [
      {"name": "Zombie", "components": [{"type": "RigidBody", "isKinematic": true}],
       "children": [{"name": "Arm", "position": [1,0,0], "components": [{"type": "BoxCollider", "size": [0.2,0.2,0.2]}]}]}
    ]})");
    tw.frames(1);
    auto& physics = *tw->system<PhysicsWorld>();
    // Shows that the arm is found at its first place, without which the miss after the move would
    // mean nothing.
    ASSERT_TRUE(physics.raycast(Vec3(1, 5, 0), Vec3(0, -1, 0)));
    tw.find("/Zombie/Arm")->set_local_position(Vec3(-1, 0, 0));
    // The new local position is carried into the physics world by this frame, so the queries come
    // after it.
    tw.frames(1);
    EXPECT_FALSE(physics.raycast(Vec3(1, 5, 0), Vec3(0, -1, 0)));
    const auto hit = physics.raycast(Vec3(-1, 5, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    // A hit reports the object holding the body, here the parent, even though the arm's collider
    // was struck.
    EXPECT_EQ(hit->object, tw.find("/Zombie"));
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// Long rays at small shapes: the hit is where the geometry says, to a millimetre
// (Bullet's iterative convex ray test drifts by centimetres there, or misses).
using D3 = glm::dvec3;

// A shape with its collider entry and an independent formula for the same geometry. The sizes are
// written twice, in the JSON and in `exact`, and have to be changed together: the box of [0.3, 2,
// 1] appears in the formula as the half sizes (0.15, 1, 0.5).
struct FarShape {
    const char* name;
    const char* collider;  // component entry
    Vec3 rotation;
    // Distance along the unit ray from `o` to the shape at the origin turned by `rotation`.
    std::function<float(const D3& o, const D3& d)> exact;
};
void PrintTo(const FarShape& c, std::ostream* os) { *os << c.name; }

// The references, in double.
float slab(const D3& o, const D3& d, const D3& half) {
    // The ray is inside the box while it is between the two planes of all three axes, so it enters
    // at the latest of the three entries and leaves at the earliest exit. With half size 0.5, o.x
    // = -10 and d.x = 1, the X planes are crossed at 9.5 and 10.5. A direction component of zero
    // gives infinities, which set no limit when the origin lies between those planes.
    double enter = -1e300, leave = 1e300;
    for (int k = 0; k < 3; ++k) {
        double a = (-half[k] - o[k]) / d[k], b = (half[k] - o[k]) / d[k];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    // Entering after leaving means a miss. Requiring enter > 0 also turns away a box behind the
    // origin and one that the origin is inside of.
    return enter <= leave && enter > 0 ? static_cast<float>(enter) : -1;
}

// `d` must have unit length. `along` is the distance to the point of the ray closest to the centre
// and `off` the offset from the centre there; the surface lies sqrt(r² - miss²) before that point.
// From 10 m away, straight at a sphere of 0.25, this gives 10 - 0 - 0.25 = 9.75. A miss gives -1,
// and a sphere behind the origin can give other negative values, so callers test for > 0.
double sphere_hit(const D3& o, const D3& d, const D3& c, double r) {
    const D3 m = o - c;
    const double along = -glm::dot(m, d);
    const D3 off = m + d * along;
    const double miss2 = glm::dot(off, off);
    return miss2 > r * r ? -1 : along - std::sqrt(r * r - miss2);
}

class FarRay : public ::testing::TestWithParam<FarShape> {};

TEST_P(FarRay, HitsSmallShapesExactlyFromFarAway) {
    const FarShape& fs = GetParam();
    TestWorld tw;
    tw.load_text(std::string(R"({"objects": [{"name": "Target", "rotation": [)") +
                 std::to_string(fs.rotation.x) + "," + std::to_string(fs.rotation.y) + "," +
                 std::to_string(fs.rotation.z) + R"(], "components": [)" + fs.collider + "]}]}");
    PhysicsWorld& physics = *tw->system<PhysicsWorld>();
    // Turns the ray into the shape's own frame, where the formulas are axis-aligned. The target
    // sits at the origin, so no translation is needed.
    const Quat turn = glm::inverse(tw.find("/Target")->rotation());
    // A fixed seed, so that a failing ray number can be run again.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1, 1), far(50, 400);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // The farthest such point is 0.12 * sqrt(3) = 0.208 from the centre, inside the sphere of
        // 0.25, and 0.12 is under the box's half thickness of 0.15. A ray aimed there has to hit,
        // so any miss is an error.
        const Vec3 aim(u(rng) * 0.12f, u(rng) * 0.12f, u(rng) * 0.12f);  // inside every shape
        const Vec3 d = glm::normalize(Vec3(u(rng), u(rng) * 0.5f, u(rng)));
        const Vec3 o = aim - d * far(rng);
        // Normalised again in double: the float rounding in the direction's length would otherwise
        // be multiplied by a distance of up to 400 m.
        const float expected = fs.exact(D3(turn * o), glm::normalize(D3(turn * d)));
        ASSERT_GT(expected, 0) << i;
        const auto hit = physics.raycast(o, d);
        ASSERT_TRUE(hit) << "ray " << i << " missed";
        EXPECT_NEAR(hit->distance, expected, 2e-3f) << "ray " << i;
        EXPECT_NEAR(glm::length(hit->normal), 1, 1e-4f);
        EXPECT_LT(glm::dot(hit->normal, d), 0);
        ++hits;
    }
    EXPECT_EQ(hits, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FarRay,
    ::testing::Values(FarShape{"ThinBox",
                               R"({"type": "BoxCollider", "size": [0.3,2,1]})",
                               {10, 37, 5},
                               [](const D3& o, const D3& d) { return slab(o, d, D3(0.15, 1, 0.5)); }},
                      FarShape{"Sphere",
                               R"({"type": "SphereCollider", "radius": 0.25})",
                               {0, 0, 0},
                               [](const D3& o, const D3& d) {
                                   return static_cast<float>(sphere_hit(o, d, D3(0), 0.25));
                               }},
                      FarShape{"Capsule",
                               R"({"type": "CapsuleCollider", "radius": 0.3, "height": 1.8})",
                               {0, 20, 15},
                               [](const D3& o, const D3& d) {
                                   // The nearest of the side (axis Y, |y| <= 0.6) and the two caps.
                                   double best = 1e300;
                                   // Seen along Y the endless cylinder is a circle, so the ray is
                                   // flattened to XZ and solved as a sphere hit. The flattened
                                   // direction is shorter than 1, and dividing by its length turns
                                   // the result back into distance along the real ray: at a length
                                   // of 0.8, 80 m in the plane are 100 m on the ray.
                                   const D3 p2(o.x, 0, o.z), d2(d.x, 0, d.z);
                                   const double len = glm::length(d2);
                                   const double t_side =
                                       sphere_hit(p2, d2 / len, D3(0), 0.3) / len;  // the circle across Y
                                   // The straight part ends at 1.8 / 2 - 0.3 = 0.6 above and below
                                   // the centre; a hit beyond that belongs to a cap. A flat miss
                                   // stays negative after the division and is turned away here as
                                   // well.
                                   if (t_side > 0 && std::abs(o.y + d.y * t_side) <= 0.6) best = t_side;
                                   for (double y : {-0.6, 0.6}) {
                                       const double t = sphere_hit(o, d, D3(0, y, 0), 0.3);
                                       const double hy = o.y + d.y * t;
                                       // Only the outer half of each end sphere is surface. Its
                                       // other half lies inside the capsule, so a hit there is not
                                       // counted.
                                       if (t > 0 && (y < 0 ? hy <= y : hy >= y)) best = std::min(best, t);
                                   }
                                   return best < 1e299 ? static_cast<float>(best) : -1.0f;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The collider around the origin is passed over, but the ray goes on and still reports others in
// its way. Code can thus cast from the middle of a body without hitting that body's own collider.
TEST(FarRayInside, ARayStartingInsideAColliderDoesNotHitIt) {
    TestWorld tw;
    tw.load_text(R"({"objects": [
      {"name": "Player", "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8}]},
      {"name": "Crate", "position": [0,0,5], "components": [{"type": "BoxCollider"}]},
      {"name": "Ball", "position": [0,0,-5], "components": [{"type": "SphereCollider"}]}
    ]})");
    PhysicsWorld& physics = *tw->system<PhysicsWorld>();
    auto first = [&](const Vec3& o, const Vec3& d) {
        const auto hit = physics.raycast(o, d);
        return hit ? hit->collider->object().name() : std::string("none");
    };
    EXPECT_EQ(first(Vec3(0, 0.2f, 0), Vec3(0, 0, 1)), "Crate");  // from inside the player's capsule
    EXPECT_EQ(first(Vec3(0, 0, 5), Vec3(0, 0, -1)), "Player");   // from inside the crate
    EXPECT_EQ(first(Vec3(0, 0, -5), Vec3(0, 1, 0)), "none");     // from inside the ball, upwards
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// A street of 150 turned boxes of 0.5 to 4 m and rays up to endless: the layer's
// closest hit is the geometric one, to 2 mm, on every ray. (Bullet's own ray test
// gets about 2% of such rays wrong by centimetres to metres, or misses or invents
// a box; see bench/physics.cpp.)
TEST(FarRayField, EveryRayFindsTheGeometricClosestBox) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-40, 40), size(0.5f, 4), angle(0, 360), u(-1, 1);
    // Full sizes, not halves, and the yaw in degrees, as they are written into the scene.
    struct Box {
        Vec3 p, size;
        float yaw;
    };
    std::vector<Box> boxes;
    std::string objects;
    for (int i = 0; i < 150; ++i) {
        const Box b{Vec3(across(rng), size(rng), across(rng)), Vec3(size(rng), size(rng), size(rng)),
                    angle(rng)};
        boxes.push_back(b);
        objects += std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(b.p.x) + "," + std::to_string(b.p.y) + "," + std::to_string(b.p.z) +
                   R"(], "rotation": [0,)" + std::to_string(b.yaw) +
                   R"(,0], "components": [{"type": "BoxCollider", "size": [)" + std::to_string(b.size.x) +
                   "," + std::to_string(b.size.y) + "," + std::to_string(b.size.z) + "]}]}";
    }
    TestWorld tw;
    tw.load_text(R"({"objects": [)" + objects + "]}");
    PhysicsWorld& physics = *tw->system<PhysicsWorld>();
    // The boxes as the scene built them (positions and turns as parsed).
    std::vector<std::pair<const SceneObject*, Box>> built;
    // The scene text holds the numbers rounded to six decimals, so the reference takes positions
    // and turns from the loaded objects. Only the sizes come from the generated boxes, where that
    // rounding is far below the 2 mm tolerance.
    for (int i = 0; i < 150; ++i) built.push_back({tw.find("/B" + std::to_string(i)), boxes[i]});
    int wrong = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec3 o(across(rng), size(rng) * 0.7f, across(rng));
        // Kept nearly level, so that the rays run along the street past many boxes rather than
        // into the sky or the ground.
        const Vec3 d = glm::normalize(Vec3(u(rng), u(rng) * 0.05f, u(rng)));
        double best = 1e300;
        std::string best_name = "none";
        for (const auto& [obj, b] : built) {
            const glm::dquat inv = glm::inverse(glm::dquat(obj->rotation()));
            // Origin and direction in the box's own frame. A rotation keeps lengths, so distances
            // found there are valid in the world and can be compared between boxes.
            const D3 lo = inv * (D3(o) - D3(obj->position())), ld = inv * D3(d);
            double enter = -1e300, leave = 1e300;
            for (int k = 0; k < 3; ++k) {
                double a = (-b.size[k] / 2 - lo[k]) / ld[k], c = (b.size[k] / 2 - lo[k]) / ld[k];
                if (a > c) std::swap(a, c);
                enter = std::max(enter, a);
                leave = std::min(leave, c);
            }
            // A box around the origin has a negative entry and is skipped, which matches what the
            // ray cast does with a collider it starts in.
            if (enter <= leave && enter > 0 && enter < best) {
                best = enter;
                best_name = obj->name();
            }
        }
        const auto hit = physics.raycast(o, d);
        const std::string name = hit ? hit->collider->object().name() : "none";
        // A ray that hits nothing passes when the reference also says "none"; otherwise both the
        // box and the distance have to agree.
        const bool ok = name == best_name && (!hit || std::abs(hit->distance - best) < 2e-3);
        wrong += !ok;
        EXPECT_TRUE(ok) << "ray " << i << ": " << name << " at " << (hit ? hit->distance : -1)
                        << ", expected " << best_name << " at " << best;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// `mesh` is JSON pasted in as the renderer's "mesh" value. `hit_y` is the height at which a ray
// falling from `ray_from` meets the surface.
struct RenderMeshCase {
    const char* name;
    const char* mesh;  // the mesh renderer's "mesh"
    Vec3 ray_from;     // straight down from here
    float hit_y;       // NAN: no hit
};
void PrintTo(const RenderMeshCase& c, std::ostream* os) { *os << c.name; }

class MeshFromRenderer : public ::testing::TestWithParam<RenderMeshCase> {};

// The MeshCollider entry has no triangles of its own, so a hit shows that it took those of the
// renderer on the same object, including the 45° turn.
TEST_P(MeshFromRenderer, MeshColliderTakesTheRenderersTriangles) {
    const RenderMeshCase& mc = GetParam();
    TestWorld tw;
    tw.load_text(
        std::string(
            R"({"objects": [{"name": "Prop", "position": [0,0,0], "rotation": [0,45,0], "components": [
      {"type": "MeshRenderer", "mesh": )") +
        mc.mesh + R"(}, {"type": "MeshCollider"}]}]})");
    const auto hit = tw->system<PhysicsWorld>()->raycast(mc.ray_from, Vec3(0, -1, 0));
    // NAN never compares equal, not even to itself, so the case without a hit has to be recognised
    // with isnan.
    if (std::isnan(mc.hit_y)) {
        EXPECT_FALSE(hit) << hit->point.y;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Prop");
    EXPECT_NEAR(hit->point.y, mc.hit_y, 0.03f);
    // Within about 45° of straight up, so the hit is on an upper surface and its normal faces the
    // falling ray.
    EXPECT_GT(hit->normal.y, 0.7f);
}

// A 10 x 10 square turned by 45° covers |x| + |z| <= 7.07. The point (0, 6.5) is inside, though it
// would miss the unturned square, and (5.5, 5.5) with its sum of 11 is outside. The box's top is
// at half its height, 1.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshFromRenderer,
    ::testing::Values(
        RenderMeshCase{"PlaneInside", R"({"type": "plane", "size": [10,10]})", {0, 5, 6.5f}, 0},
        // Turned 45°: the corner reaches 7.07 m along X, the side only 5.
        RenderMeshCase{"PlaneTurnedCorner", R"({"type": "plane", "size": [10,10]})", {6.8f, 5, 0}, 0},
        RenderMeshCase{"PlaneOutside", R"({"type": "plane", "size": [10,10]})", {5.5f, 5, 5.5f}, NAN},
        RenderMeshCase{"BoxTop", R"({"type": "box", "size": [2,3,2]})", {0.5f, 9, 0}, 1.5f},
        RenderMeshCase{"SphereTop", R"({"type": "sphere", "radius": 2})", {0, 9, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// The layer counts per collider, also inside one body: a shield child on "IgnoreRaycast"
// in front of the body's own collider lets the ray through to it.
TEST(RayLayers, AChildColliderOnTheIgnoreLayerIsSkippedInsideItsBody) {
    TestWorld tw;
    // The layer is written with a space here and as "IgnoreRaycast" in kRange; the shield is
    // skipped only if both spellings name the same layer.
    tw.load_text(R"({"objects": [
      {"name": "Knight", "position": [0,0,10], "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "BoxCollider"}],
       "children": [{"name": "Shield", "layer": "Ignore Raycast", "position": [0,0,-2],
                     "components": [{"type": "BoxCollider", "size": [2,2,0.2]}]}]}
    ]})");
    const auto hit = tw->system<PhysicsWorld>()->raycast(Vec3(0), Vec3(0, 0, 1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Knight");
    // The knight's front face is at 10 - 0.5. A ray stopped by the shield at z = 8 would report
    // 7.9.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    // Overlaps do not look at the layer (as in the usual engines).
    EXPECT_EQ(tw->system<PhysicsWorld>()->overlap_sphere(Vec3(0, 0, 8), 0.5f).size(), 1u);
}

}  // namespace
}  // namespace horda::test
