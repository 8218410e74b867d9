// Trigger enter/stay/exit and collision enter, delivered after the physics step.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/ContactProbe.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

using Events = std::vector<std::string>;

// Each test loads a scene into its own TestWorld, runs frames and then compares what the probes
// wrote down. take() empties a probe's list, so an expectation covers just the events since the
// previous take() on that same probe; leaving one out pushes old events into the next comparison.
class Contacts : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any load_text, since the scenes name "ContactProbe" as a component
        // type. The registry is a single instance shared by all the tests, and the once() check
        // inside register_type keeps a repeated SetUp from registering twice.
        ContactProbe::register_type(Registry::instance());
        // The exact event counts below rest on this: frames(5) can be expected to give exactly
        // five "stay" events because a frame is one step.
        tw.set_dt(0.02f);  // one physics step per frame
    }
    ContactProbe* probe(const std::string& path) { return tw.get<ContactProbe>(path); }
    TestWorld tw;
};

// A 2 m trigger cube at the origin, and a ball of radius 0.5 that the test moves by code.
std::string trigger_scene(const std::string& ball_body) {
    // ball_body is pasted straight in front of the collider entry, so it is either empty, which
    // leaves a collider without a body, or a component entry ending in a comma.
    return R"({"objects": [
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2,2,2]},
                                      {"type": "ContactProbe"}]},
      {"name": "Ball", "position": [-5,0,0], "components": [)" +
           ball_body + R"({"type": "SphereCollider", "radius": 0.5}, {"type": "ContactProbe"}]}
    ]})";
}

// One way of putting the ball into the physics world. The sequence of events must come out the
// same for each of them.
struct Mover {
    const char* name;
    const char* body;  // components placed before the collider
};

class TriggerSequence : public Contacts, public ::testing::WithParamInterface<Mover> {};

TEST_P(TriggerSequence, EnterStayExitFollowTheOverlapStepByStep) {
    tw.load_text(trigger_scene(GetParam().body));
    tw.frames(2);
    SceneObject* ball = tw.find("/Ball");
    // x of the ball before each step, and what the zone hears after it. Overlap while |x| < 1.5.
    const std::vector<std::pair<float, Events>> steps = {
        {-3.0f, {}},
        {-1.4f, {"enter:Ball"}},
        {-0.5f, {"stay:Ball"}},
        {1.4f, {"stay:Ball"}},
        {1.6f, {"exit:Ball"}},
        {3.0f, {}},
        {0.0f, {"enter:Ball"}},
        {-9.0f, {"exit:Ball"}},
    };
    // Drops whatever the two settling frames produced, so that the table is compared with its own
    // steps only.
    probe("/Zone")->take();
    probe("/Ball")->take();
    for (const auto& [x, expected] : steps) {
        ball->set_position(Vec3(x, 0, 0));
        tw.frames(1);
        EXPECT_EQ(probe("/Zone")->take(), expected) << "ball at x=" << x;
        // The other side hears the same about the zone.
        Events mirrored;
        // Keeps the kind of event and swaps the name: "enter:Ball" becomes "enter:Zone". A step
        // that expects nothing gives an empty list here too.
        for (const auto& e : expected) mirrored.push_back(e.substr(0, e.find(':')) + ":Zone");
        EXPECT_EQ(probe("/Ball")->take(), mirrored) << "ball at x=" << x;
    }
}

// The dynamic ball has gravity off, or it would fall between steps and no longer be where the
// table puts it.
INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerSequence,
    ::testing::Values(Mover{"StaticCollider", ""},
                      Mover{"KinematicBody", R"({"type": "RigidBody", "isKinematic": true},)"},
                      Mover{"DynamicBody", R"({"type": "RigidBody", "useGravity": false},)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, DisablingOrDestroyingAColliderInsideEndsItsContactAtOnce) {
    tw.load_text(trigger_scene(R"({"type": "RigidBody", "isKinematic": true},)"));
    SceneObject* ball = tw.find("/Ball");
    ball->set_position(Vec3(0));
    // The ball is moved before the first frame, so the first step already overlaps (enter) and the
    // second continues it (stay).
    tw.frames(2);
    ASSERT_EQ(probe("/Zone")->take(), (Events{"enter:Ball", "stay:Ball"}));

    auto* collider = ball->get_component<SphereCollider>();
    // The exit is delivered inside this call, not by the next step, which is why the list is read
    // before any frame runs. The three frames after it check that the step does not report the
    // exit a second time.
    collider->set_enabled(false);
    EXPECT_EQ(probe("/Zone")->take(), Events{"exit:Ball"});  // before any further step
    tw.frames(3);
    EXPECT_TRUE(probe("/Zone")->take().empty());

    // Coming back in the same place counts as a new contact: the next step reports "enter", not
    // "stay".
    collider->set_enabled(true);
    tw.frames(1);
    EXPECT_EQ(probe("/Zone")->take(), Events{"enter:Ball"});

    ball->set_active(false);
    EXPECT_EQ(probe("/Zone")->take(), Events{"exit:Ball"});
    ball->set_active(true);
    tw.frames(1);
    EXPECT_EQ(probe("/Zone")->take(), Events{"enter:Ball"});

    // Unlike disabling, destroying waits for the end of the frame, so the step still finds the
    // ball inside and reports a stay first. Once that frame has run, neither `ball` nor `collider`
    // may be used.
    tw->destroy(ball);
    tw.frames(1);  // destruction at the end of the frame; the exit names the collider
    EXPECT_EQ(probe("/Zone")->take(), (Events{"stay:Ball", "exit:Ball"}));
    tw.frames(2);
    EXPECT_TRUE(probe("/Zone")->take().empty());
}

TEST_F(Contacts, TriggerOnAChildOfABodyAlsoReachesTheBodyObject) {
    tw.load_text(R"({"objects": [
      {"name": "Player", "position": [-5,0,0],
       "components": [{"type": "RigidBody", "isKinematic": true}, {"type": "ContactProbe"}],
       "children": [{"name": "Sense", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 1},
                                                    {"type": "ContactProbe"}]}]},
      {"name": "Enemy", "components": [{"type": "BoxCollider"}, {"type": "ContactProbe"}]}
    ]})");
    tw.frames(2);
    // At x = -5 the sphere of radius 1 reaches only to -4, well short of the enemy's box at -0.5.
    EXPECT_TRUE(probe("/Player")->take().empty());
    tw.find("/Player")->set_position(Vec3(0.5f, 0, 0));
    tw.frames(2);
    // The child's trigger is heard by the child and by the object holding the body, once each. The
    // enemy hears a single contact, named after the collider's object "Sense" and not after
    // "Player".
    EXPECT_EQ(probe("/Player/Sense")->take(), (Events{"enter:Enemy", "stay:Enemy"}));
    EXPECT_EQ(probe("/Player")->take(), (Events{"enter:Enemy", "stay:Enemy"}));
    EXPECT_EQ(probe("/Enemy")->take(), (Events{"enter:Sense", "stay:Sense"}));
}

TEST_F(Contacts, FallingBodyReportsOneCollisionEnterToBothSides) {
    tw.load_text(R"({"objects": [
      {"name": "Floor", "components": [{"type": "BoxCollider", "size": [20,1,20]}, {"type": "ContactProbe"}]},
      {"name": "Crate", "position": [0,3,0], "components": [{"type": "RigidBody", "mass": 2}, {"type": "ContactProbe"}],
       "children": [{"name": "Shell", "components": [{"type": "BoxCollider"}, {"type": "ContactProbe"}]}]}
    ]})");
    // The crate's underside starts at y = 2.5 and the floor's top is at 0.5, a fall of 2 m. The
    // rest of the two seconds lets it settle, and resting on the floor must not add another
    // "collision" event.
    tw.run_for(2.0f);
    EXPECT_EQ(probe("/Floor")->take(), Events{"collision:Shell"});
    EXPECT_EQ(probe("/Crate")->take(), Events{"collision:Floor"});
    EXPECT_EQ(probe("/Crate/Shell")->take(), Events{"collision:Floor"});

    // take() empties only `events`; the Collision records stay in `collisions` and can still be
    // read afterwards. The normal in each record points towards the object that received it, so
    // the two sides see opposite signs.
    const Collision& on_floor = probe("/Floor")->collisions.at(0);
    EXPECT_EQ(on_floor.object, tw.find("/Crate"));   // the body's object, not the child
    EXPECT_NEAR(on_floor.normal.y, -1.0f, 1e-3f);    // from the crate towards the floor
    EXPECT_LT(on_floor.relative_velocity.y, -3.0f);  // the crate was falling onto it
    const Collision& on_crate = probe("/Crate")->collisions.at(0);
    EXPECT_EQ(on_crate.object, tw.find("/Floor"));
    EXPECT_NEAR(on_crate.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(on_crate.point.y, 0.5f, 0.1f);  // about the crate's bottom face (it sank in that step)
    EXPECT_NEAR(tw.find("/Crate")->position().y, 1.0f, 0.05f);  // resting on the floor
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// Ways to end a contact from one side. DisableBody is the odd one: it leaves the collider in the
// world, so the contact is expected to continue.
enum class Removal { DisableCollider, DeactivateObject, DestroyCollider, DestroyObject, DisableBody };

struct ExitCase {
    const char* name;
    bool remove_zone;  // the trigger goes, or the ball inside it
    Removal how;
    bool exits;  // the other side hears one exit (else the contact simply goes on)
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExactExit : public Contacts, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExactExit, TheOtherSideHearsOneExitAndThenNothing) {
    const ExitCase& ec = GetParam();
    tw.load_text(R"({"objects": [
      {"name": "Zone", "components": [{"type": "RigidBody", "isKinematic": true},
                                      {"type": "BoxCollider", "isTrigger": true, "size": [2,2,2]}, {"type": "ContactProbe"}]},
      {"name": "Ball", "components": [{"type": "RigidBody", "isKinematic": true},
                                      {"type": "SphereCollider", "radius": 0.5}, {"type": "ContactProbe"}]}
    ]})");
    // Both objects sit at the origin, so the first step gives the enter and the second the stay.
    tw.frames(2);
    const std::string gone = ec.remove_zone ? "/Zone" : "/Ball";
    const std::string stays = ec.remove_zone ? "/Ball" : "/Zone";
    // Paths begin with a slash and events carry the bare object name: "/Zone" becomes "Zone".
    const std::string gone_name = gone.substr(1);
    ASSERT_EQ(probe(stays)->take(), (Events{"enter:" + gone_name, "stay:" + gone_name}));
    SceneObject* obj = tw.find(gone);
    // Asking for the base class finds the box on the zone and the sphere on the ball, so one
    // switch serves both sides.
    Collider* collider = obj->get_component<Collider>();
    switch (ec.how) {
        case Removal::DisableCollider: collider->set_enabled(false); break;
        case Removal::DeactivateObject: obj->set_active(false); break;
        case Removal::DestroyCollider: tw->destroy(collider); break;
        case Removal::DestroyObject: tw->destroy(obj); break;
        case Removal::DisableBody: obj->get_component<RigidBody>()->set_enabled(false); break;
    }
    // By the end of this frame the exit must have come either way: at once for disabling and
    // deactivating, at the end of the frame for destroying.
    tw.frames(1);
    Events heard = probe(stays)->take();
    tw.frames(3);
    const Events later = probe(stays)->take();
    if (!ec.exits) {
        // Without its body the collider must not leave and re-enter: one stay for the first frame
        // and three for the next three, with no exit or enter between them.
        EXPECT_EQ(heard, Events{"stay:" + gone_name});
        EXPECT_EQ(later, Events(3, "stay:" + gone_name));
        return;
    }
    // Deferred destruction lets that frame's step run first: one more stay, then the exit.
    if (!heard.empty() && heard.front() == "stay:" + gone_name) heard.erase(heard.begin());
    EXPECT_EQ(heard, Events{"exit:" + gone_name});
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(later.empty()) << later.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactExit,
    ::testing::Values(ExitCase{"TriggerDisabled", true, Removal::DisableCollider, true},
                      ExitCase{"TriggerDeactivated", true, Removal::DeactivateObject, true},
                      ExitCase{"TriggerColliderDestroyed", true, Removal::DestroyCollider, true},
                      ExitCase{"TriggerObjectDestroyed", true, Removal::DestroyObject, true},
                      ExitCase{"BallDisabled", false, Removal::DisableCollider, true},
                      ExitCase{"BallDeactivated", false, Removal::DeactivateObject, true},
                      ExitCase{"BallColliderDestroyed", false, Removal::DestroyCollider, true},
                      ExitCase{"BallObjectDestroyed", false, Removal::DestroyObject, true},
                      // Its collider stays, now static: the contact goes on without a new enter.
                      ExitCase{"BallBodyDisabled", false, Removal::DisableBody, false},
                      ExitCase{"TriggerBodyDisabled", true, Removal::DisableBody, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// A body that comes to rest inside a trigger falls asleep in Bullet; its contact must
// not end for that.
TEST_F(Contacts, ABodyAsleepInsideATriggerStaysInside) {
    tw.load_text(R"({"objects": [
      {"name": "Floor", "components": [{"type": "BoxCollider", "size": [20,1,20]}]},
      {"name": "Zone", "position": [0,1,0], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4,2,4]}, {"type": "ContactProbe"}]},
      {"name": "Crate", "position": [0,1.5,0], "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ContactProbe"}]}
    ]})");
    // The zone spans y = 0 to 2 and the floor's top is at 0.5, so the floor overlaps it as well.
    // Only events about the crate are compared.
    auto crate_only = [](Events e) {
        std::erase_if(e, [](const std::string& s) { return s.find(":Crate") == std::string::npos; });
        return e;
    };
    tw.run_for(6.0f);  // lands at once, asleep after about two seconds at rest
    const Events heard = crate_only(probe("/Zone")->take());
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "enter:Crate");
    // One enter and no exit over the whole run: falling asleep must neither end the contact nor
    // start it anew on a later step.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "enter:Crate"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "exit:Crate"), 0);
    EXPECT_EQ(heard.back(), "stay:Crate");
    // Guards the test itself. With the crate still awake, the stays counted below would prove
    // nothing about sleeping bodies.
    EXPECT_FALSE(tw.get<RigidBody>("/Crate")->physics().body->isActive());  // asleep indeed
    tw.frames(5);
    EXPECT_EQ(crate_only(probe("/Zone")->take()), Events(5, "stay:Crate"));
}

}  // namespace
}  // namespace horda::test
