// Lifecycle order, time, delayed calls, routines and destruction on a headless World.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Loads small scenes into a test world, advances it by frames or by seconds, and reads the order
// of events from the journal that the Probe components write. The journal is shared by the tests,
// so SetUp empties it, and it registers Probe before a scene can name that type. Tests that care
// only about later events clear the journal again after the first frames. References held across
// destruction or a load show which objects survived.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::register_type(Registry::instance());
        journal().clear();
    }
    // Keeps the journal's order and matches by ending, so ".create" gathers that step for every
    // label while "a.update" picks one label. The length test comes first because the unsigned
    // subtraction would wrap for an entry shorter than the suffix.
    std::vector<std::string> only(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& e : journal())
            if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(e);
        return out;
    }
    TestWorld tw;
};

// Hidden is inactive from the start, so its label h must stay out of the journal until a test
// activates it.
const char* kTwoObjects = R"({
  "objects": [
    {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
    {"name": "B", "components": [{"type": "Probe", "label": "b"}],
     "children": [{"name": "Hidden", "active": false, "components": [{"type": "Probe", "label": "h"}]}]}
  ]
})";

TEST_F(Lifecycle, SceneLoadRunsAllCreationStepsThenAllStartsThenFrames) {
    tw.load_text(kTwoObjects);
    // Loading alone runs create and enable, one component after the other; start waits for the
    // first frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    tw.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "a.start",
                                                   "b.start", "a.update", "b.update"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    tw.load_text(kTwoObjects);
    tw.frames(2);
    EXPECT_TRUE(only("h.create").empty());
    // Creation happens inside set_active, so h.create is already the last such entry before
    // another frame runs.
    tw.find("/B/Hidden")->set_active(true);
    EXPECT_EQ(only(".create").back(), "h.create");
    tw.frames(1);
    EXPECT_EQ(only("h.start").size(), 1u);
    EXPECT_EQ(only("h.update").size(), 1u);
}

TEST_F(Lifecycle, RunTimeCopyCreatesInsideTheCallAndStartsBeforeItsFirstFrame) {
    tw.load_text(
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a", "spawn": "probe_copy"}]}]})");
    tw.frames(1);
    journal().clear();
    Probe* a = tw.get<Probe>("/A");
    // The copy's label c comes from the template, which tells its entries apart from those of a,
    // the component that holds the reference.
    SceneObject* copy = tw->instantiate(a->spawn, Vec3(1, 2, 3), quat_identity());
    EXPECT_EQ(copy->name(), "ProbeCopy(Clone)");
    EXPECT_EQ(journal(), (std::vector<std::string>{"c.create", "c.enable"}));
    EXPECT_EQ(copy->position(), Vec3(1, 2, 3));
    tw.frames(1);
    EXPECT_EQ(only("c.start").size(), 1u);
    // Start comes before the copy's first update.
    auto s = std::find(journal().begin(), journal().end(), "c.start");
    auto u = std::find(journal().begin(), journal().end(), "c.update");
    EXPECT_LT(s, u);
}

TEST_F(Lifecycle, TimeScaleZeroFreezesDelayedCallsAndTimedWaitsButNotFrames) {
    tw.load_text(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
    tw.frames(1);
    Probe* a = tw.get<Probe>("/A");
    a->invoke("Ping", 0.5f);
    a->StartTicker();  // tick0 now, tick1 next frame, tick2 after 1 s of game time
    tw->time().set_scale(0);
    // The count so far is the baseline for the frozen stretch, where updates must go on although
    // game time stands still.
    const size_t updates_before = only("a.update").size();
    tw.run_for(3.0f);
    EXPECT_EQ(a->count, 0);
    EXPECT_EQ(only("a.tick1").size(), 1u);  // next-frame waits still advance
    EXPECT_TRUE(only("a.tick2").empty());
    EXPECT_GT(only("a.update").size(), updates_before + 80);
    tw->time().set_scale(1);
    // Game time resumes at 0, so 0.6 s passes the 0.5 s call but not the ticker's 1 s wait; the
    // next 0.5 s brings the total to 1.1 s and releases tick2.
    tw.run_for(0.6f);
    EXPECT_EQ(a->count, 1);
    EXPECT_TRUE(only("a.tick2").empty());
    tw.run_for(0.5f);
    EXPECT_EQ(only("a.tick2").size(), 1u);
    // The last step waits for this flag rather than for time, so one frame is enough, and the
    // finished routine must leave the world's count at zero.
    a->flag = true;
    tw.frames(1);
    EXPECT_EQ(only("a.tick3").size(), 1u);
    EXPECT_EQ(tw->routine_count(), 0u);
}

TEST_F(Lifecycle, DelayedCallsRunInDueOrderAndCancelDropsThem) {
    tw.load_text(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
    Probe* a = tw.get<Probe>("/A");
    a->invoke("Ping", 0.2f);
    a->invoke("Ping", 0.1f);
    EXPECT_TRUE(a->is_invoking("Ping"));
    // At 0.15 s only the call due at 0.1 s has run, although it was requested second. Cancelling
    // then drops the one due at 0.2 s, so the count stays at 1.
    tw.run_for(0.15f);
    EXPECT_EQ(a->count, 1);
    a->cancel_invokes();
    tw.run_for(1.0f);
    EXPECT_EQ(a->count, 1);
    // An unknown operation name is an error in the log, not a crash.
    a->invoke("NoSuch", 0.1f);
    EXPECT_NE(tw.errors().find("cannot invoke 'NoSuch'"), std::string::npos);
}

TEST_F(Lifecycle, RoutineEndsWhenItsObjectIsDeactivated) {
    tw.load_text(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
    tw.frames(1);
    Probe* a = tw.get<Probe>("/A");
    a->StartTicker();
    // Deactivation ends the routine for good: activating the object again does not resume it, so
    // tick1 never comes even after 2 s.
    tw->find_path("/A")->set_active(false);
    EXPECT_EQ(only("a.disable").size(), 1u);
    tw.frames(1);
    tw->find_path("/A")->set_active(true);
    tw.run_for(2.0f);
    EXPECT_TRUE(only("a.tick1").empty());
    EXPECT_EQ(tw->routine_count(), 0u);
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndRefsReadAbsent) {
    tw.load_text(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a", "partner": "/B", "target": "/B/Kid"}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}], "children": [{"name": "Kid"}]}]})");
    tw.frames(1);
    Probe* a = tw.get<Probe>("/A");
    ASSERT_TRUE(a->partner);
    ASSERT_TRUE(a->target);
    // Destroying B takes its child Kid along, so both the component reference and the object
    // reference held by A must become absent.
    tw->destroy(tw.find("/B"));
    EXPECT_TRUE(a->partner);            // still there until the frame ends
    EXPECT_EQ(tw->find("B"), nullptr);  // but look-ups skip it
    tw.frames(1);
    EXPECT_FALSE(a->partner);
    EXPECT_FALSE(a->target);
    EXPECT_EQ(only("b.destroy").size(), 1u);
}

TEST_F(Lifecycle, DelayedDestructionCountsGameTime) {
    tw.load_text(R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    // A Ref can still be tested after the object is gone, which a plain pointer could not.
    Ref<SceneObject> a = tw.find("/A");
    tw->destroy(a.get(), 1.0f);
    tw->time().set_scale(0);
    tw.run_for(2.0f);
    EXPECT_TRUE(a);
    tw->time().set_scale(1);
    // Slightly more than the 1 s delay, all of it counted after the scale returns to 1; the 2 s
    // spent at scale 0 do not count.
    tw.run_for(1.05f);
    EXPECT_FALSE(a);
}

TEST_F(Lifecycle, UnloadMakesRefsAbsentAndKeptObjectsSurvive) {
    tw.load_text(R"({"objects": [{"name": "Keep", "components": [{"type": "Probe", "label": "k"}]},
                                 {"name": "Gone", "components": [{"type": "Probe", "label": "g"}]}]})");
    Ref<Probe> keep = tw.get<Probe>("/Keep");
    Ref<Probe> gone = tw.get<Probe>("/Gone");
    // The object must be marked before the next load, which unloads whatever is not kept.
    tw->keep_across_loads(*tw.find("/Keep"));
    tw.load_text(R"({"objects": [{"name": "Keep", "components": [{"type": "Probe", "label": "k2"}]}]})",
                 "Other");
    EXPECT_TRUE(keep);
    EXPECT_FALSE(gone);
    EXPECT_EQ(tw->active_scene_name(), "Other");
    // The new copy destroys itself; a name look-up returns the survivor meanwhile.
    tw->destroy(tw->active_scene()->find_root("Keep"));
    EXPECT_EQ(tw->find("Keep"), &keep->object());
}

TEST_F(Lifecycle, ErrorInCreationLeavesComponentInertAndOthersRun) {
    tw.load_text(
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a", "fail_create": true}]},
                                 {"name": "B", "components": [{"type": "Probe", "label": "b", "fail_start": true}]},
                                 {"name": "C", "components": [{"type": "Probe", "label": "c"}]}]})");
    // Three frames give c three updates, while a failed creation blocks both start and update for
    // a, and a failed start blocks updates for b.
    tw.frames(3);
    EXPECT_TRUE(only("a.start").empty());
    EXPECT_TRUE(only("a.update").empty());
    EXPECT_TRUE(only("b.update").empty());
    EXPECT_EQ(only("c.update").size(), 3u);
    EXPECT_NE(tw.errors().find("/A [Probe]: no se pudo crear"), std::string::npos);
    EXPECT_NE(tw.errors().find("/B [Probe]: no se pudo empezar"), std::string::npos);
}

TEST_F(Lifecycle, DisablingAComponentStopsItsFramesButNotItsObject) {
    tw.load_text(
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a", "enabled": false}]}]})");
    // A component disabled in the level data is still created, but its start waits until it is
    // enabled and a frame runs.
    tw.frames(2);
    EXPECT_TRUE(only("a.start").empty());
    EXPECT_EQ(only("a.create").size(), 1u);
    tw.get<Probe>("/A")->set_enabled(true);
    tw.frames(1);
    EXPECT_EQ(only("a.start").size(), 1u);
    EXPECT_EQ(only("a.update").size(), 1u);
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// Moves its object to the kept objects in its creation step, as the cross-scene carrier does.
class KeepMe : public Component {
public:
    // This takes the object out of the scene's roots while the load is still running their
    // creation steps.
    void on_create() override { world().keep_across_loads(object()); }
};

TEST_F(Lifecycle, AnObjectKeptDuringItsCreationDoesNotSkipTheNextRoot) {
    Registry::instance().component<KeepMe>("KeepMe");
    tw.load_text(R"({"objects": [{"name": "Carrier", "components": [{"type": "KeepMe"}]},
                                 {"name": "Next", "components": [{"type": "Probe", "label": "n"}]}]})");
    // If Carrier's leaving shifted Next into its place and the load moved on by one, Next would
    // never be created; exactly one entry also rules out a second creation.
    EXPECT_EQ(only("n.create").size(), 1u);
    EXPECT_TRUE(tw.find("/Carrier")->keep_across_loads);
}

}  // namespace
}  // namespace horda::test
