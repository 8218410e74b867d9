// Animators in a scene: events calling operations, cross-fades, parameters,
// transitions, game time, and refused controllers.
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// Records the operations that animation events call, with the game time.
class AnimProbe : public Component {
public:
    std::vector<std::string> calls;
    void Hit() { note("Hit"); }
    void Count(int n) { note("Count" + std::to_string(n)); }
    void Say(std::string s) { note("Say " + s); }
    // Binds the object's animator to `swap_to`.
    std::shared_ptr<const AnimatorController> swap_to;
    void Swap() {
        note("Swap");
        object().get_component<Animator>()->bind(swap_to);
    }
    void note(const std::string& what) { calls.push_back(what + "@" + format_float(float(time().time()))); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.substr(0, c.find('@')));
        return out;
    }
    // Tests share one Registry and call this repeatedly; once() lets the registration through the
    // first time only. The names given to op() are those an event's "op" key refers to.
    static void register_type(Registry& r) {
        if (!r.once("AnimProbe")) return;
        r.component<AnimProbe>("AnimProbe")
            .op("Hit", &AnimProbe::Hit)
            .op("Count", &AnimProbe::Count)
            .op("Say", &AnimProbe::Say)
            .op("Swap", &AnimProbe::Swap);
    }
};

// Without a "default" key the first state, Idle, is the starting one. Reload moves Slide from z 0
// to -1 in 1 s and has one event for each argument form: none, integer and text. Dead is a pose
// with single keys, 2 up and turned 90 degrees, so blend fractions are easy to read.
const char* kController = R"({
  "parameters": {"dead": "trigger", "run": false},
  "states": [
    {"name": "Idle", "clip": {"loop": true, "length": 1, "parts": {"Slide": {"position": [[0, [0, 0, 0]]]}}}},
    {"name": "Reload", "clip": {"length": 1,
       "parts": {"Slide": {"position": [[0, [0, 0, 0]], [1, [0, 0, -1]]]}},
       "events": [{"time": 0.25, "op": "Hit"}, {"time": 0.5, "op": "Count", "arg": 2}, {"time": 0.75, "op": "Say", "arg": "in"}]}},
    {"name": "Run", "clip": {"loop": true, "length": 0.5, "events": [{"time": 0.1, "op": "Hit"}]}},
    {"name": "Dead", "clip": {"parts": {"Slide": {"position": [[0, [0, 2, 0]]], "rotation": [[0, [90, 0, 0]]]}}}}
  ],
  "transitions": [
    {"from": "Reload", "to": "Idle", "exit_time": 1, "duration": 0},
    {"from": "Idle", "to": "Run", "conditions": [{"bool": "run"}], "duration": 0.1},
    {"from": "Run", "to": "Idle", "conditions": [{"bool": "run", "equals": false}], "duration": 0.1},
    {"from": "*", "to": "Dead", "conditions": [{"trigger": "dead"}], "duration": 0.2}
  ]})";

// Pastes the controller in as raw JSON, so the caller passes either an object or a file name with
// its own quotes. The Slide child must exist for the tracks that name it, or the load is refused.
std::string gun_scene(const std::string& controller) {
    return R"({"objects": [{"name": "Gun", "components": [{"type": "AnimProbe"}, {"type": "Animator", "controller": )" +
           controller + R"(}], "children": [{"name": "Slide"}]}]})";
}

class Animation : public ::testing::Test {
protected:
    void SetUp() override {
        AnimProbe::register_type(Registry::instance());
        tw.set_dt(0.05f);
        tw.load_text(gun_scene(kController));
        // These point into the scene just loaded. A test that loads another scene has to look its
        // components up again, as the rebinding test does.
        animator = tw.get<Animator>("/Gun");
        probe = tw.get<AnimProbe>("/Gun");
        slide = tw.find("/Gun/Slide");
        ASSERT_TRUE(animator && probe && slide);
    }
    // Seconds of game time after `call`, at the moment each event fired.
    std::vector<float> fire_times(double since) const {
        std::vector<float> out;
        for (const auto& c : probe->calls) out.push_back(std::stof(c.substr(c.find('@') + 1)) - float(since));
        return out;
    }
    TestWorld tw;
    Animator* animator = nullptr;
    AnimProbe* probe = nullptr;
    SceneObject* slide = nullptr;
};

TEST_F(Animation, EventsCallTheirOperationsOnceAtTheirTimes) {
    EXPECT_EQ(animator->current_state(), "Idle");
    const double start = tw->time().time();
    animator->play("Reload");
    tw.frames(30);  // 1.5 s: the clip ends and the exit-time transition returns to Idle
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"Hit", "Count2", "Say in"}));
    const auto times = fire_times(start);
    const float expected[] = {0.25f, 0.5f, 0.75f};
    // An event fires in the frame that reaches its time, so it may come up to one 0.05 s frame
    // late but not early; the 1e-3 allows for rounding in the summed times.
    for (size_t i = 0; i < times.size(); ++i) {
        EXPECT_GE(times[i], expected[i] - 1e-3f);
        EXPECT_LT(times[i], expected[i] + 0.05f);
    }
    EXPECT_EQ(animator->current_state(), "Idle");
}

TEST_F(Animation, AFrameThatSkipsOverEventsStillFiresEachOnceInOrder) {
    tw->time().set_scale(2.5f);  // 0.125 s of game time per frame...
    tw.set_dt(0.3f);             // ...and 0.75 s with this frame time
    animator->play("Reload");
    // The step ends at 0.3 * 2.5 = 0.75 s, right on the last event, which counts as passed.
    tw.frames(1);
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"Hit", "Count2", "Say in"}));
    tw.frames(3);
    EXPECT_EQ(probe->calls.size(), 3u);
}

// An event that gives the animator another controller ends the old controller's
// events of that frame.
TEST_F(Animation, AnEventThatRebindsTheAnimatorEndsTheOldEvents) {
    tw.load_text(gun_scene(R"({"states": [{"name": "Reload", "clip": {"length": 1,
        "events": [{"time": 0.25, "op": "Swap"}, {"time": 0.5, "op": "Hit"}, {"time": 0.75, "op": "Count", "arg": 3}]}}]})"),
                 "Swapping");
    auto* p = tw.get<AnimProbe>("/Gun");
    // The replacement has no events, so any later call would have to come from the old clip.
    p->swap_to = tw->system<AnimationSystem>()->library().parse_controller(
        tw->assets(), Json::parse(R"({"states": [{"name": "Idle", "clip": {"loop": true, "length": 1}}]})"));
    tw->time().set_scale(3.0f);
    tw.set_dt(0.3f);  // 0.9 s of game time: every event of the clip in one frame
    tw.frames(1);
    // Hit at 0.5 and Count at 0.75 also lie within this frame, but Swap at 0.25 comes first and
    // cancels them.
    EXPECT_EQ(p->names(), (std::vector<std::string>{"Swap"}));
    EXPECT_EQ(tw.get<Animator>("/Gun")->current_state(), "Idle");
    tw.frames(2);
    EXPECT_EQ(p->names(), (std::vector<std::string>{"Swap"}));
}

TEST_F(Animation, LoopingClipsFireTheirEventsOncePerLoop) {
    // 2 s in "Run" (0.5 s loop, event at 0.1): four passes, whatever the frame size.
    for (float dt : {0.05f, 0.25f}) {
        probe->calls.clear();
        animator->set_bool("run", true);
        // Run is entered with the small step in both rounds, so its first pass starts from 0 and
        // the 2 s measured next do not depend on `dt`.
        tw.set_dt(0.05f);
        tw.frames(1);  // the transition starts "Run" at 0
        ASSERT_EQ(animator->current_state(), "Run");
        tw.set_dt(dt);
        // 40 frames at 0.05 or 8 at 0.25. Rounding guards against a quotient just below the whole
        // number, which a plain cast would cut short.
        tw.frames(int(std::lround(2.0f / dt)));
        EXPECT_EQ(probe->calls.size(), 4u) << "frame time " << dt;
        animator->set_bool("run", false);
        // Leaves time for the 0.1 s fade back: 4 + 1 = 5 frames at 0.05, or 1 + 1 = 2 at 0.25.
        // Calls made during it are cleared at the top of the next round.
        tw.frames(int(std::ceil(0.2f / dt)) + 1);
        ASSERT_EQ(animator->current_state(), "Idle");
    }
}

TEST_F(Animation, CrossFadeBlendsAndEndsInTheNamedState) {
    animator->cross_fade("Dead", 0.5f);
    EXPECT_EQ(animator->current_state(), "Dead");
    EXPECT_TRUE(animator->in_transition());
    tw.frames(5);  // half way
    // 5 * 0.05 = 0.25 s of a 0.5 s fade gives a weight of 0.5: half of Dead's height 2 is 1, and
    // half of its 90 degrees is 45.
    EXPECT_NEAR(slide->local_position().y, 1.0f, 1e-3f);
    EXPECT_NEAR(quat_angle(slide->local_rotation(), quat_identity()), 45.0f, 0.1f);
    tw.frames(6);
    EXPECT_FALSE(animator->in_transition());
    EXPECT_EQ(animator->current_state(), "Dead");
    EXPECT_NEAR(slide->local_position().y, 2.0f, 1e-5f);
    // An unknown state changes nothing.
    animator->cross_fade("Nope", 0.1f);
    EXPECT_EQ(animator->current_state(), "Dead");
    EXPECT_TRUE(tw.logged("/Gun [Animator]: no state 'Nope'"));
}

TEST_F(Animation, CrossFadingToThePlayingStateRestartsIt) {
    animator->play("Reload");
    tw.frames(8);  // past the first event
    ASSERT_EQ(probe->calls.size(), 1u);
    animator->cross_fade("Reload", 0.1f);
    tw.frames(6);
    // The old run of Reload keeps firing while it fades out: it was at 0.4 s, so it reaches Count
    // at 0.5 during the 0.1 s fade. The new run starts at 0 and reaches Hit after 0.25 s, within
    // the 0.3 s played.
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"Hit", "Count2", "Hit"}));
}

TEST_F(Animation, TriggersAndBooleansDriveTransitions) {
    animator->set_bool("run", true);
    EXPECT_TRUE(animator->get_bool("run"));
    tw.frames(1);
    EXPECT_EQ(animator->current_state(), "Run");
    animator->set_bool("run", false);
    tw.frames(4);  // the fade into Run ends first, then the way back is taken
    EXPECT_EQ(animator->current_state(), "Idle");

    // A trigger set during a fade waits for it; taking the transition consumes it.
    animator->cross_fade("Reload", 0.2f);
    animator->set_trigger("dead");
    tw.frames(1);
    EXPECT_EQ(animator->current_state(), "Reload");
    // Five frames since the cross-fade make 0.25 s, more than its 0.2 s, so the waiting trigger is
    // acted on here.
    tw.frames(4);
    EXPECT_EQ(animator->current_state(), "Dead");
    animator->play("Idle");
    // If the trigger were still set, these frames would lead back to Dead.
    tw.frames(3);
    EXPECT_EQ(animator->current_state(), "Idle");

    // Unknown parameters change nothing and read false.
    animator->set_bool("dead", true);  // a trigger, not a boolean
    animator->set_trigger("run");      // a boolean, not a trigger
    EXPECT_FALSE(animator->get_bool("missing"));
    // Had either call changed the parameter of that name, the transition to Dead or Run would be
    // taken here.
    tw.frames(3);
    EXPECT_EQ(animator->current_state(), "Idle");
    EXPECT_TRUE(tw.logged("/Gun [Animator]: no boolean parameter 'dead'"));
    EXPECT_TRUE(tw.logged("/Gun [Animator]: no trigger parameter 'run'"));
}

TEST_F(Animation, TimeScaleZeroFreezesPoseStateAndEvents) {
    animator->play("Reload");
    tw.frames(4);  // 0.2 s
    const Vec3 pose = slide->local_position();
    tw->time().set_scale(0);
    tw.frames(60);
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(slide->local_position(), pose);
    EXPECT_EQ(animator->current_state(), "Reload");
    tw->time().set_scale(1);
    // Playback goes on from 0.2 s to 0.3 s, which passes Hit at 0.25 but not Count at 0.5.
    tw.frames(2);
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"Hit"}));
    EXPECT_LT(slide->local_position().z, pose.z);
}

TEST(AnimatorLifecycle, ReenablingRestartsTheDefaultStateAndItsStartEvents) {
    AnimProbe::register_type(Registry::instance());
    TestWorld tw;
    tw.load_text(gun_scene(
        R"({"states": [{"name": "Draw", "clip": {"length": 0.5, "events": [{"time": 0, "op": "Hit"}]}},
                                           {"name": "Idle"}],
                               "transitions": [{"from": "Draw", "to": "Idle", "exit_time": 1, "duration": 0}]})"));
    auto* probe = tw.get<AnimProbe>("/Gun");
    auto* animator = tw.get<Animator>("/Gun");
    tw.frames(30);
    // An event at time 0 fires when its state begins, although a later step leaves out its own
    // start time.
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"Hit"}));
    EXPECT_EQ(animator->current_state(), "Idle");
    tw.find("/Gun")->set_active(false);
    tw.frames(2);
    tw.find("/Gun")->set_active(true);
    // Enabling goes back to the default state at once, before any frame has run.
    EXPECT_EQ(animator->current_state(), "Draw");
    tw.frames(1);
    EXPECT_EQ(probe->names(), (std::vector<std::string>{"Hit", "Hit"}));
}

// Controllers and templates from files: each copy's events call its own components.
TEST(AnimatorFiles, ControllerFilesAreSharedAndTemplateCopiesBindTheirOwnComponents) {
    AnimProbe::register_type(Registry::instance());
    const TempDir temp("horda-anim");
    const std::filesystem::path& dir = temp.path();
    Files files;
    files.make_dirs((dir / "animations").string());
    files.make_dirs((dir / "prefabs").string());
    auto write = [&](const std::string& rel, const std::string& text) {
        files.write_atomic((dir / rel).string(), std::vector<unsigned char>(text.begin(), text.end()));
    };
    write("animations/zombie_hit.json",
          R"({"length": 0.2, "events": [{"time": 0.1, "op": "Count", "arg": 7}]})");
    // A clip given as text instead of an object is a file name without folder or extension:
    // "zombie_hit" leads to animations/zombie_hit.json.
    write("animations/zombie.json", R"({"states": [{"name": "Hit", "clip": "zombie_hit"}]})");
    write("prefabs/zombie.json", R"({"name": "zombie", "components": [{"type": "AnimProbe"},
                                     {"type": "Animator", "controller": "zombie"}]})");
    // The folder has to be in the options before the world is created from them, as the prefab and
    // controller are found there.
    RuntimeOptions options;
    options.extra_asset_roots = {dir.string()};
    {
        TestWorld tw(options);
        tw.load_text(
            R"({"objects": [{"name": "Z1", "prefab": "zombie"}, {"name": "Z2", "prefab": "zombie"}]})");
        SceneObject* copy = tw->instantiate(tw->prefabs().get("zombie"));
        tw.frames(6);
        // With events bound to another copy's components, one probe would hold several calls and
        // another none; exactly one Count7 in each rules that out.
        for (SceneObject* z : {tw.find("/Z1"), tw.find("/Z2"), copy})
            EXPECT_EQ(z->get_component<AnimProbe>()->names(), (std::vector<std::string>{"Count7"}))
                << z->path();
        EXPECT_EQ(tw.get<Animator>("/Z1")->controller.controller,
                  tw.get<Animator>("/Z2")->controller.controller);
    }
}

TEST(AnimatorLoading, NamesThatDoNotResolveRefuseTheSceneNamingFileObjectAndKey) {
    AnimProbe::register_type(Registry::instance());
    TestWorld tw;
    struct Bad {
        const char* controller;
        const char* message;
    };
    // Operations are looked up on the object's components, and their arguments checked, while the
    // scene loads and not when an event fires. The entries that are just a quoted string are
    // controller file names.
    const Bad cases[] = {
        {R"({"states": [{"name": "S", "clip": {"events": [{"time": 0.1, "op": "Nope"}]}}]})",
         "state 'S': event 'Nope' at 0.1 s: no component of this object has an operation 'Nope'"},
        {R"({"states": [{"name": "S", "clip": {"events": [{"time": 0, "op": "Count", "arg": "x"}]}}]})",
         "AnimProbe.Count takes an integer argument"},
        {R"({"states": [{"name": "S", "clip": {"events": [{"time": 0, "op": "Hit", "arg": 1}]}}]})",
         "AnimProbe.Hit takes no argument"},
        {R"({"states": [{"name": "S", "clip": {"parts": {"Barrel": {"scale": [[0, [1, 1, 1]]]}}}}]})",
         "no part 'Barrel' below this object"},
        {R"("missing_controller")", "no animation file animations/missing_controller.json"},
        {R"("../../etc/passwd")", "not a controller name inside the asset folders"},
        {R"({"states": [{"name": "S", "clip": "missing_clip"}]})",
         "states[0].clip: no animation file animations/missing_clip.json"},
        {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "T", "exit_time": 1}]})",
         "transitions[0].to"},
    };
    for (const Bad& b : cases) {
        try {
            // The same world takes one refused scene after another, so a failed load must leave it
            // able to load again.
            tw->load_scene_from_text("Bad", gun_scene(b.controller), "gun.json");
            ADD_FAILURE() << b.controller << " accepted";
        } catch (const LoadError& e) {
            const std::string m = e.what();
            // rfind with position 0 matches only at the start, so file, object and key must open
            // the message; the cause may stand anywhere in it.
            EXPECT_EQ(m.rfind("gun.json: object /Gun: key 'controller': ", 0), 0u) << m;
            EXPECT_NE(m.find(b.message), std::string::npos) << m;
        }
    }
}

}  // namespace
}  // namespace horda::test
