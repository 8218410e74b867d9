// Clip sampling, event passes and controller data checks (no scene needed).
#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorPlayback.h"

namespace horda {
namespace {

// Builds clips and controllers from JSON written in the tests and checks what comes out: sampled
// keys, local times, passed events, refusals and the choice of transitions. Clip tests go through
// this helper and then call the clip directly with times chosen by hand. Controller tests hand in
// their own function for clips named by file, so nothing is read from disk. The last test puts a
// controller in a playback, sets its parameters and advances it by one step.
AnimationClip clip_from(const char* text) { return AnimationClip::from_json(Json::parse(text), "test"); }

// No length is given, so the clip takes the latest key of both tracks, 1.5 from the position and
// not 1 from the rotation. At 1.0 the position is halfway between its keys at 0.5 and 1.5, which
// gives (1, -2, 3).
TEST(AnimationClip, KeysInterpolateLinearlyAndHoldOutsideTheirRange) {
    const AnimationClip c = clip_from(R"({"parts": {"Arm": {
        "position": [[0.5, [0, 0, 0]], [1.5, [2, -4, 6]]],
        "rotation": [[0, [0, 0, 0]], [1, [0, 270, 0]]]}}})");
    ASSERT_EQ(c.tracks.size(), 2u);
    EXPECT_FLOAT_EQ(c.length, 1.5f);  // the last key
    const AnimationTrack& pos = c.tracks[0];
    EXPECT_EQ(pos.sample(0.0f), Vec3(0));
    EXPECT_EQ(pos.sample(1.0f), Vec3(1, -2, 3));
    EXPECT_EQ(pos.sample(9.0f), Vec3(2, -4, 6));
    // Euler keys interpolate per angle, so 0 -> 270 passes 135 (not the short way round).
    EXPECT_FLOAT_EQ(c.tracks[1].sample(0.5f).y, 135.0f);
}

TEST(AnimationClip, LocalTimeWrapsWhenLoopingAndHoldsOtherwise) {
    // A length alone, without parts, is enough to test time. At 5.0 s with length 2, the clip that
    // holds its end gives 2 and the looping one gives 5 - 2 * 2 = 1.
    AnimationClip c = clip_from(R"({"length": 2})");
    EXPECT_FLOAT_EQ(c.local_time(5.0), 2.0f);
    c.loop = true;
    EXPECT_FLOAT_EQ(c.local_time(5.0), 1.0f);
}

// Returns the times that passed_events reports, in its order. They count from the start of
// playback and are not wrapped into the clip: an event at 0.25 in a loop of length 1 comes out as
// 1.25 on the second pass.
std::vector<double> passes(const AnimationClip& c, double from, double to) {
    std::vector<std::pair<double, size_t>> out;
    c.passed_events(from, to, out);
    std::vector<double> times;
    for (const auto& [t, i] : out) times.push_back(t);
    return times;
}

TEST(AnimationClip, EventsPassOncePerPassOfTheirTime) {
    // Times exact in binary, so the edges of each step are tested exactly.
    AnimationClip once = clip_from(
        R"({"length": 1, "events": [{"time": 0.5, "op": "B"}, {"time": 0.25, "op": "A"}, {"time": 1, "op": "End"}]})");
    // Differs from `once` in the loop flag alone. Both list the event at 0.5 before the one at
    // 0.25, so the expected results also require ordering by time, not by data.
    AnimationClip loop = once;
    loop.loop = true;
    struct Case {
        const AnimationClip* clip;
        double from, to;
        std::vector<double> expected;
    };
    // A step covers the times after `from` up to and including `to`, so consecutive steps neither
    // miss nor repeat an event on their shared edge. For the loop from 0.375 to 1.25, the first
    // pass gives 0.5 and 1.0, the second 1 + 0.25 = 1.25.
    const Case cases[] = {
        {&once, 0.0, 0.125, {}},
        {&once, 0.125, 0.25, {0.25}},         // exactly at the time
        {&once, 0.25, 0.375, {}},             // not again
        {&once, 0.0, 5.0, {0.25, 0.5, 1.0}},  // one big step over all of them, in order
        {&once, 1.0, 9.0, {}},                // a clip played once holds at its end
        {&loop, 0.375, 1.25, {0.5, 1.0, 1.25}},
        {&loop, 0.0, 3.0, {0.25, 0.5, 1.0, 1.25, 1.5, 2.0, 2.25, 2.5, 3.0}},
        {&loop, 2.625, 2.875, {}},
    };
    for (const Case& c : cases) {
        const auto got = passes(*c.clip, c.from, c.to);
        // Stops the test on a different count, because the loop below indexes `expected` by the
        // size of `got`.
        ASSERT_EQ(got.size(), c.expected.size()) << c.from << ".." << c.to << (c.clip->loop ? " loop" : "");
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-9);
    }
}

// A looping clip far shorter than a frame passes its event at most 64 times a step,
// however many passes fit (the count must not overflow).
TEST(AnimationClip, AVeryShortLoopPassesItsEventsAtMost64TimesAStep) {
    AnimationClip c = clip_from(R"({"length": 1e-20, "loop": true, "events": [{"time": 0, "op": "Tick"}]})");
    // The step runs from half of `to` up to `to`. At 1e6 it would hold 5e5 / 1e-20 = 5e25 passes,
    // beyond a 64-bit integer, while 1e-16 gives about 5000; both must come down to 64.
    for (const double to : {1e-16, 0.05, 1e6}) {
        const auto got = passes(c, to / 2, to);
        EXPECT_EQ(got.size(), 64u) << to;
        for (double t : got) EXPECT_TRUE(t > to / 2 - 1e-12 && t <= to + 1e-12) << to << ": " << t;
    }
}

TEST(AnimationClip, MalformedClipsAreRefusedWithTheirPlace) {
    struct Bad {
        const char* json;
        const char* message;
    };
    // Misspelt keys are refused rather than ignored. The two keys at 0.5 show that equal times are
    // refused too, and the event at 0.8 that an explicit length of 0.5 is not stretched to fit.
    const Bad cases[] = {
        {R"([1, 2])", "a clip is an object"},
        {R"({"lenght": 1})", "lenght: unknown key"},
        {R"({"parts": {"A": {"postion": [[0, [0, 0, 0]]]}}})", "parts.A.postion: unknown property"},
        {R"({"parts": {"A": {"position": []}}})", "parts.A.position: expected a list of keys"},
        {R"({"parts": {"A": {"position": [[0, [0, 0]]]}}})", "parts.A.position[0]: expected [x, y, z]"},
        {R"({"parts": {"A": {"scale": [[0.5, [1, 1, 1]], [0.5, [2, 2, 2]]]}}})",
         "parts.A.scale[1]: key times must increase"},
        {R"({"events": [{"time": 0.1}]})", "events[0].op: expected an operation name"},
        {R"({"events": [{"time": -1, "op": "A"}]})", "events[0].time"},
        {R"({"events": [{"time": 0.1, "op": "A", "arg": [1]}]})", "events[0].arg"},
        {R"({"length": 0.5, "events": [{"time": 0.8, "op": "A"}]})",
         "event 'A' lies after the clip's length"},
        {R"({"loop": "yes"})", "loop: expected true or false"},
    };
    for (const Bad& b : cases) {
        try {
            clip_from(b.json);
            ADD_FAILURE() << b.json << " accepted";
        } catch (const AnimationDataError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos)
                << b.json << " -> " << e.what();
        }
    }
}

TEST(AnimatorController, MalformedControllersAreRefusedWithTheirPlace) {
    struct Bad {
        const char* json;
        const char* message;
    };
    // A parameter's kind comes from its value: true or false makes a boolean, "trigger" a trigger,
    // and a condition must use the matching key. An exit time is enough for a transition from a
    // named state, but not for one from "*".
    const Bad cases[] = {
        {R"({"states": []})", "states: expected a list of states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name: a second state 'A'"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "states[0].speed"},
        {R"({"states": [{"name": "A"}], "default": "B"})", "default: expected the name of a state"},
        {R"({"states": [{"name": "A"}], "parameters": {"p": 3}})", "parameters.p"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "B", "to": "A", "exit_time": 1}]})",
         "transitions[0].from: no state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "exit_time": 1}]})",
         "transitions[0].to"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
         "needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "*", "to": "B", "exit_time": 1}]})",
         "from any state needs conditions"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"trigger": "go"}]}]})",
         "conditions[0]: no parameter 'go'"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "parameters": {"go": true}, "transitions": [{"from": "A", "to": "B", "conditions": [{"trigger": "go"}]}]})",
         "'go' is a boolean"},
        {R"({"states": [{"name": "A"}, {"name": "B"}], "parameters": {"go": "trigger"}, "transitions": [{"from": "A", "to": "B", "conditions": [{"bool": "go"}]}]})",
         "'go' is a trigger"},
        {R"({"states": [{"name": "A", "clip": {"parts": 1}}]})", "states[0].clip: parts"},
    };
    // No case names a clip file, so this function is not expected to run. If it did, its message
    // would not match the expected one and the case would fail.
    const auto no_files = [](const std::string& n) -> std::shared_ptr<const AnimationClip> {
        throw AnimationDataError("no animation file " + n);
    };
    for (const Bad& b : cases) {
        try {
            AnimatorController::from_json(Json::parse(b.json), no_files);
            ADD_FAILURE() << b.json << " accepted";
        } catch (const AnimationDataError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos)
                << b.json << " -> " << e.what();
        }
    }
}

// With several transitions whose conditions hold, the first tried wins: those from any
// state before the state's own, each in data order; one from any state never restarts
// the state it leads to.
TEST(AnimatorPlayback, TransitionsFromAnyStateAreTriedFirstThenTheStatesOwnInDataOrder) {
    // The states have no clips and the transitions no fade, so a single step shows which
    // transition was chosen.
    const auto controller = std::make_shared<AnimatorController>(AnimatorController::from_json(
        Json::parse(R"({
        "parameters": {"go": "trigger", "hurt": false, "dead": false},
        "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Run"}, {"name": "Hit"}, {"name": "Dead"}],
        "transitions": [
            {"from": "Idle", "to": "Walk", "conditions": [{"trigger": "go"}], "duration": 0},
            {"from": "Idle", "to": "Run", "conditions": [{"trigger": "go"}], "duration": 0},
            {"from": "*", "to": "Hit", "conditions": [{"bool": "hurt", "equals": true}], "duration": 0},
            {"from": "*", "to": "Dead", "conditions": [{"bool": "dead", "equals": true}], "duration": 0},
            {"from": "Dead", "to": "Idle", "conditions": [{"bool": "dead", "equals": true}], "duration": 0}]})"),
        [](const std::string&) -> std::shared_ptr<const AnimationClip> { return nullptr; }));
    // In the fourth case "dead" holds while Dead is playing. The transition from any state into
    // Dead is passed over, so Dead's own one to Idle is taken. Idle could then go to Dead again,
    // but the step ends in Idle, so one step does not chain the two.
    const struct {
        const char* what;
        const char* start;
        bool go, hurt, dead;
        const char* after;
    } cases[] = {
        {"the state's own, the first in data order", "Idle", true, false, false, "Walk"},
        {"from any state before the state's own", "Idle", true, true, false, "Hit"},
        {"from any state in data order", "Walk", false, true, true, "Hit"},
        {"none back into the state it leads to", "Dead", false, false, true, "Idle"},
        {"nothing holds", "Run", false, false, false, "Run"},
    };
    std::vector<AnimatorPlayback::FiredEvent> fired;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new playback for each case keeps triggers and booleans of one case out of the next;
        // the controller itself is shared.
        AnimatorPlayback playback(controller);
        playback.play(c.start);
        if (c.go) playback.set_trigger("go");
        playback.set_bool("hurt", c.hurt);
        playback.set_bool("dead", c.dead);
        playback.advance(0.1f, fired);
        EXPECT_EQ(playback.current_state_name(), c.after);
    }
}

}  // namespace
}  // namespace horda
