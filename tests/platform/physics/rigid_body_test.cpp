// Rigid bodies: write-back, kinematic switch, forces, explosions, ignored pairs.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/ContactProbe.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Each test loads a scene from JSON text, advances it by frames and reads the result back through
// scene paths. The world is a member, so GoogleTest's fresh fixture per test keeps scenes apart.
class Bodies : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before any load_text, because some scenes name ContactProbe as a component
        // type.
        ContactProbe::register_type(Registry::instance());
        // Expected values below are worked out from this step: frames(10) is 0.2 s, and a force
        // acts for 0.02 s.
        tw.set_dt(0.02f);  // one physics step per frame
    }
    RigidBody* body(const std::string& path) { return tw.get<RigidBody>(path); }
    TestWorld tw;
};

// Floor top is at 0.5. The lift's top is at 3.25 and the crate's bottom at 3.75, so both start in
// free fall, 0.5 apart.
const char* kFloorAndCrates = R"({"objects": [
  {"name": "Floor", "components": [{"type": "BoxCollider", "size": [20,1,20]}]},
  {"name": "Lift", "position": [0,3,0], "components": [{"type": "RigidBody", "mass": 5}, {"type": "BoxCollider", "size": [2,0.5,2]}]},
  {"name": "Crate", "position": [0,4,0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.5,0.5,0.5]}]}
]})";

TEST_F(Bodies, KinematicSwitchStopsMotionAndStillCarriesWhatRestsOnIt) {
    tw.load_text(kFloorAndCrates);
    // In 0.2 s of free fall the lift drops about 0.2, from 3 to roughly 2.8, which clears the 2.9
    // limit below.
    tw.frames(10);
    SceneObject* lift = tw.find("/Lift");
    ASSERT_LT(lift->position().y, 2.9f);  // dynamic: falling, written back to the object
    body("/Lift")->set_kinematic(true);
    // Read with no frame in between: the switch itself has to clear the falling speed, not the
    // next step.
    EXPECT_EQ(body("/Lift")->velocity(), Vec3(0));
    // Taken after the switch, so it is the height the lift must keep while the crate lands on it.
    const float held = lift->position().y;
    tw.run_for(1.5f);
    EXPECT_FLOAT_EQ(lift->position().y, held);
    // The crate landed on the kinematic lift and stays on it (no mass left to sink through).
    EXPECT_NEAR(tw.find("/Crate")->position().y, held + 0.25f + 0.25f, 0.05f);

    // Moved by code, the kinematic lift carries the crate up.
    for (int i = 0; i < 25; ++i) {
        // Moves 0.02 per 0.02 s frame, 25 times: 0.5 in all at 1 unit per second. Small moves with
        // a step after each let contact push the crate, where a single jump would put the lift
        // inside it.
        lift->set_position(lift->position() + Vec3(0, 0.02f, 0));
        tw.frames(1);
    }
    // One 0.5 is the lift's travel, the other the two half heights of 0.25 between the centres.
    EXPECT_NEAR(tw.find("/Crate")->position().y, held + 0.5f + 0.5f, 0.06f);

    body("/Lift")->is_kinematic = false;  // a plain field write switches back at the next step
    tw.run_for(2.0f);
    // Floor top at 0.5 plus the lift's half height of 0.25. A lift still kinematic would have
    // stayed near held + 0.5.
    EXPECT_NEAR(lift->position().y, 0.5f + 0.25f, 0.05f);  // fell onto the floor
}

TEST_F(Bodies, DynamicBodyMovedByCodeIsTeleported) {
    tw.load_text(kFloorAndCrates);
    tw.frames(5);
    // Moves the scene object, not the body, while the crate is already falling. The target is
    // clear of the lift, which reaches only 1 from the axis, but still above the floor, which
    // reaches 10.
    tw.find("/Crate")->set_position(Vec3(5, 2, 5));
    tw.frames(1);
    // The step's write-back must start from the new place; if the body kept its old pose, x would
    // return to 0.
    EXPECT_NEAR(tw.find("/Crate")->position().x, 5.0f, 1e-3f);
    // Already below 2 after one step, so the body is still dynamic after the jump.
    EXPECT_LT(tw.find("/Crate")->position().y, 2.0f);
    tw.run_for(2.0f);
    EXPECT_NEAR(tw.find("/Crate")->position().y, 0.75f, 0.05f);  // on the floor there
}

struct ForceCase {
    // Used as the test name suffix, so it must be unique within the suite and alphanumeric.
    const char* name;
    ForceMode mode;
    Space space;
    Vec3 force;
    Vec3 expected_velocity;  // after one step, mass 2, turned 90° about Y
};

class Forces : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

// Gravity is off, so the velocity read after one step comes from the applied force or impulse
// alone.
TEST_P(Forces, ForceActsOverOneStepImpulseAtOnce) {
    const ForceCase& fc = GetParam();
    tw.load_text(R"({"objects": [{"name": "Puck", "rotation": [0,90,0],
      "components": [{"type": "RigidBody", "mass": 2, "useGravity": false}, {"type": "SphereCollider"}]}]})");
    tw.frames(1);
    body("/Puck")->add_force(fc.force, fc.mode, fc.space);
    tw.frames(1);
    const Vec3 v = body("/Puck")->velocity();
    EXPECT_NEAR(glm::length(v - fc.expected_velocity), 0, 1e-4f) << v.x << " " << v.y << " " << v.z;
    // A force that stayed on would take ForceWorld from 0.1 to 0.4 over these three frames. The
    // unchanged speed also shows that no drag acts by default.
    tw.frames(3);  // a force lasts one step only
    EXPECT_NEAR(glm::length(body("/Puck")->velocity() - fc.expected_velocity), 0, 1e-4f);
}

// Worked for mass 2: ForceOwnAxes gives -100 / 2 × 0.02 = -1 along own Z, which is world -X.
// ImpulseOwnAxes gives (0, 4, 2) / 2 = (0, 2, 1) in own axes; Y is the turn axis and stays, Z
// becomes X, hence (1, 2, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, Forces,
    ::testing::Values(
        // Δv = F / m × 0.02 s
        ForceCase{"ForceWorld", ForceMode::Force, Space::World, {10, 0, 0}, {0.1f, 0, 0}},
        // Δv = J / m
        ForceCase{"ImpulseWorld", ForceMode::Impulse, Space::World, {10, 0, 0}, {5, 0, 0}},
        // Own +Z is world +X after the 90° turn.
        ForceCase{"ForceOwnAxes", ForceMode::Force, Space::Self, {0, 0, -100}, {-1, 0, 0}},
        ForceCase{"ImpulseOwnAxes", ForceMode::Impulse, Space::Self, {0, 4, 2}, {1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Angular drag is set to 0 so that the spin is not damped before it is read. Only the axis and a
// minimum speed are checked; the exact speed would depend on the sphere's inertia.
TEST_F(Bodies, TorqueInOwnAxesSpinsAboutTheTurnedAxis) {
    tw.load_text(R"({"objects": [{"name": "Puck", "rotation": [0,90,0],
      "components": [{"type": "RigidBody", "useGravity": false, "angularDrag": 0}, {"type": "SphereCollider"}]}]})");
    tw.frames(1);
    body("/Puck")->add_torque(Vec3(0, 0, 1), ForceMode::Impulse, Space::Self);
    tw.frames(1);
    const Vec3 w = body("/Puck")->angular_velocity();
    EXPECT_GT(std::abs(w.x), 1.0f);  // own Z = world X
    EXPECT_NEAR(w.y, 0, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
}

TEST_F(Bodies, ExplosionFallsOffLinearlyAndStopsAtTheRadius) {
    // Bodies of mass 1 along +X at these distances from the blast at the origin.
    const std::vector<float> distances = {1, 4, 7.5f, 9.9f, 10, 14};
    std::string objects;
    for (size_t i = 0; i < distances.size(); ++i) {
        // Each body gets its own row, 3 apart in z, so spheres of radius 0.2 never touch. The
        // comma goes before each entry but the first, which keeps the JSON list valid.
        objects +=
            std::string(i ? "," : "") + R"({"name": "B)" + std::to_string(i) + R"(", "position": [)" +
            std::to_string(distances[i]) + R"(,0,)" + std::to_string(i * 3) +
            R"(], "components": [{"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.2}]})";
    }
    tw.load_text(R"({"objects": [)" + objects + "]}");
    tw.frames(1);
    for (size_t i = 0; i < distances.size(); ++i) {
        // Same z as the body, so the push is purely along +X and the distance is exactly
        // distances[i].
        const Vec3 centre(0, 0, static_cast<float>(i * 3));
        body("/B" + std::to_string(i))->add_explosion_force(100, centre, 10, 0, ForceMode::Impulse);
    }
    tw.frames(1);
    for (size_t i = 0; i < distances.size(); ++i) {
        // With mass 1 the impulse equals the velocity: at 7.5 it is 100 × (1 - 0.75) = 25, at 9.9
        // it is 1. The condition keeps the body at 14 from expecting -40, a pull towards the
        // blast.
        const float expected = distances[i] < 10 ? 100 * (1 - distances[i] / 10) : 0;
        const Vec3 v = body("/B" + std::to_string(i))->velocity();
        EXPECT_NEAR(v.x, expected, 1e-3f) << "at distance " << distances[i];
        EXPECT_NEAR(v.y, 0, 1e-4f);
    }
}

TEST_F(Bodies, ExplosionUpwardModifierLifts) {
    tw.load_text(R"({"objects": [{"name": "B", "position": [3,0,0],
      "components": [{"type": "RigidBody", "useGravity": false}, {"type": "SphereCollider"}]}]})");
    tw.frames(1);
    // The blast is 3 away with radius 6, so the strength is 50 × (1 - 3/6) = 25. The modifier 3
    // lowers only the point from which the direction is taken.
    body("/B")->add_explosion_force(50, Vec3(0), 6, 3, ForceMode::Impulse);
    tw.frames(1);
    const Vec3 v = body("/B")->velocity();
    // Falloff measured from the lowered point, about 4.24 away, would give only about 14.6.
    EXPECT_NEAR(glm::length(v), 25.0f, 1e-3f);  // strength still falls off with the true distance
    EXPECT_NEAR(v.x, v.y, 1e-3f);               // direction from (0,-3,0): 45° up
}

struct IgnoreCase {
    const char* name;
    bool on_child;  // the moving ball's collider sits on a child of its body (compound)
    bool ignored;
};

class IgnorePair : public Bodies, public ::testing::WithParamInterface<IgnoreCase> {};

// Unhindered, the ball covers 6 × 1.5 = 9 and ends near x = 6. Otherwise it meets the wall at x =
// -0.75, the wall's half thickness of 0.25 plus the ball's radius of 0.5.
TEST_P(IgnorePair, IgnoredPairPassesThroughOthersCollide) {
    const IgnoreCase& ic = GetParam();
    const std::string ball =
        ic.on_child
            ? R"({"name": "Ball", "position": [-3,0,0], "components": [{"type": "RigidBody", "useGravity": false, "velocity": [6,0,0]}],
             "children": [{"name": "Skin", "components": [{"type": "SphereCollider"}, {"type": "ContactProbe"}]}]})"
            : R"({"name": "Ball", "position": [-3,0,0], "components": [{"type": "RigidBody", "useGravity": false, "velocity": [6,0,0]},
             {"type": "SphereCollider"}, {"type": "ContactProbe"}]})";
    tw.load_text(R"({"objects": [)" + ball + R"(,
      {"name": "Wall", "components": [{"type": "BoxCollider", "size": [0.5,4,4]}, {"type": "ContactProbe"}]}]})");
    // The pair is named by colliders, not bodies, so in the compound case the collider comes from
    // the child while the motion is read from the parent.
    auto* ball_collider = tw.find(ic.on_child ? "/Ball/Skin" : "/Ball")->get_component<SphereCollider>();
    auto* wall_collider = tw.find("/Wall")->get_component<BoxCollider>();
    // Set before the first frame, so the pair is already ignored when the ball arrives.
    if (ic.ignored) tw->system<PhysicsWorld>()->ignore_collision(*ball_collider, *wall_collider);
    tw.run_for(1.5f);
    const float x = tw.find("/Ball")->position().x;
    if (ic.ignored) {
        EXPECT_GT(x, 4.0f);
        EXPECT_TRUE(tw.get<ContactProbe>("/Wall")->events.empty());
    } else {
        EXPECT_LT(x, -0.7f);
        // The whole list is compared: exactly one event in 1.5 s, carrying the name of the
        // collider's own object, so Skin and not the body's Ball.
        EXPECT_EQ(tw.get<ContactProbe>("/Wall")->events,
                  std::vector<std::string>{ic.on_child ? "collision:Skin" : "collision:Ball"});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnorePair,
                         ::testing::Values(IgnoreCase{"Collides", false, false},
                                           IgnoreCase{"Ignored", false, true},
                                           IgnoreCase{"ChildCollides", true, false},
                                           IgnoreCase{"ChildIgnored", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both calls come before any step. The ball rests at 0.5 + 0.5 = 1; if the pair were still
// ignored, two seconds of fall would take it to about -16.6.
TEST_F(Bodies, IgnoringCanBeUndone) {
    tw.load_text(R"({"objects": [
      {"name": "Ball", "position": [0,3,0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]},
      {"name": "Floor", "components": [{"type": "BoxCollider", "size": [20,1,20]}]}]})");
    auto& physics = *tw->system<PhysicsWorld>();
    auto* ball = tw.find("/Ball")->get_component<SphereCollider>();
    auto* floor = tw.find("/Floor")->get_component<BoxCollider>();
    physics.ignore_collision(*ball, *floor);
    physics.ignore_collision(*ball, *floor, false);
    tw.run_for(2.0f);
    EXPECT_NEAR(tw.find("/Ball")->position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// A zombie's shape: a kinematic body with a capsule, and below it a kinematic head zone
// with a sphere. The head rides on the body (one Bullet object), yet rays name it.
const char* kRider = R"({"objects": [
  {"name": "Floor", "position": [0,-0.5,0], "components": [{"type": "BoxCollider", "size": [20,1,20]}]},
  {"name": "Z", "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                               {"type": "CapsuleCollider", "center": [0,0.76,0], "radius": 0.27, "height": 1.52}],
   "children": [{"name": "Body", "children": [
     {"name": "Cabeza", "position": [0,1.66,0], "components": [
       {"type": "RigidBody", "isKinematic": true, "useGravity": false}, {"type": "SphereCollider", "radius": 0.16}]}]}]}
]})";

class Rider : public Bodies {
protected:
    // Counts what Bullet itself holds, static colliders included, so a head merged into its
    // parent's compound adds nothing.
    int bullet_objects() { return tw->system<PhysicsWorld>()->bullet().dynamics().getNumCollisionObjects(); }
    // The object a ray along -Z at (x, y) names, "" for none.
    std::string hit_at(float x, float y) {
        const auto hit = tw->system<PhysicsWorld>()->raycast(Vec3(x, y, 10), Vec3(0, 0, -1));
        // A hit that carries no object also reads as "", the same as a miss.
        return hit && hit->object ? hit->object->name() : "";
    }
};

TEST_F(Rider, AKinematicHitZoneRidesOnItsBodyAndRaysStillNameIt) {
    tw.load_text(kRider);
    tw.frames(1);
    EXPECT_EQ(bullet_objects(), 2) << "the floor and the zombie: the head has no object of its own";
    // The capsule spans y 0 to 1.52 and the head 1.50 to 1.82, so a ray at 1.66 can meet only the
    // head and one at 1.0 only the capsule.
    EXPECT_EQ(hit_at(0, 1.66f), "Cabeza");
    EXPECT_EQ(hit_at(0, 1.0f), "Z");

    // The body walks, and the head moves on its own (animation): the compound follows both.
    tw.find("/Z")->set_position(Vec3(3, 0, 0));
    // World x becomes 3 + 0.5 = 3.5, beyond the capsule's edge at 3.27, so the rays below tell the
    // two shapes apart.
    tw.find("/Z/Body/Cabeza")->set_local_position(Vec3(0.5f, 1.66f, 0));
    tw.frames(1);
    EXPECT_EQ(hit_at(3.5f, 1.66f), "Cabeza");
    EXPECT_EQ(hit_at(3, 1.0f), "Z");
    // Nothing may remain at the old place, neither the head's shape nor the body's.
    EXPECT_EQ(hit_at(0, 1.66f), "");
}

// Sharing one Bullet object requires both bodies to be enabled and kinematic; each change breaks
// that in a different way.
TEST_F(Rider, TheHeadTakesABodyOfItsOwnWhenEitherStopsBeingKinematicOrTheBodyGoes) {
    const std::function<void(TestWorld&)> changes[] = {
        [](TestWorld& w) { w.get<RigidBody>("/Z/Body/Cabeza")->set_kinematic(false); },
        [](TestWorld& w) { w.get<RigidBody>("/Z")->set_enabled(false); },
        [](TestWorld& w) { w.get<RigidBody>("/Z")->set_kinematic(false); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        TestWorld& w = tw;
        // Reloading undoes the previous change. The count of 3 also relies on the earlier scene's
        // objects having left the Bullet world.
        w.load_text(kRider);
        w.frames(1);
        changes[i](w);
        w.frames(2);
        EXPECT_EQ(bullet_objects(), 3) << "floor, zombie (or its capsule alone), head";
        // Read after the change because the head may have moved: it overlaps the capsule by 0.02,
        // and contact can push a body that has become dynamic.
        const Vec3 head = w.find("/Z/Body/Cabeza")->position();
        EXPECT_EQ(hit_at(head.x, head.y), "Cabeza");
    }
}

}  // namespace
}  // namespace horda::test
