// The frame's phases (FrameOrder.md): the game phase (per-frame steps, routines, delayed calls,
// the systems' update), then the late phase's per-frame steps, then the UI's layout; after
// every render, the end of the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/System.h"
#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// A readout of the others: its per-frame step is in the late phase.
class LateProbe : public Probe {
public:
    FramePhase frame_phase() const override { return FramePhase::Late; }
};

// Notes each of its frame hooks.
class Recorder : public System {
public:
    void begin_frame(World&) override { journal().push_back("sys.begin_frame"); }
    void before_updates(World&) override { journal().push_back("sys.before_updates"); }
    void update(World&) override { journal().push_back("sys.update"); }
    void late_update(World&) override { journal().push_back("sys.late_update"); }
    void render(World&) override { journal().push_back("sys.render"); }
    void end_frame(World&) override { journal().push_back("sys.end_frame"); }
};

class FramePhases : public ::testing::Test {
protected:
    void SetUp() override {
        Probe::register_type(Registry::instance());
        tw.load_text(R"({"objects": []})");
        tw->add_system(std::make_unique<Recorder>());
        journal().clear();
    }
    template <class P>
    P& probe(const std::string& label) {
        P& p = *tw->create_object(label)->add_component<P>();
        p.label = label;
        return p;
    }
    TestWorld tw;
};

TEST_F(FramePhases, TheLatePhaseRunsAfterEveryGameStepOfTheFrameAndBeforeTheLayout) {
    // Made first, yet it sees what the others did in the frame.
    probe<LateProbe>("late");
    Probe& game = probe<Probe>("game");
    tw.frames(1);  // the start steps
    game.invoke("Ping", 0);
    game.StartTicker();
    journal().clear();
    tw.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"sys.begin_frame", "sys.before_updates", "game.update",
                                                   "game.tick1", "game.Ping", "sys.update", "late.update",
                                                   "sys.late_update", "sys.render", "sys.end_frame"}));
}

TEST_F(FramePhases, EachPhaseKeepsCreationOrderAndTheRulesOfAPerFrameStep) {
    LateProbe& late1 = probe<LateProbe>("late1");
    probe<Probe>("game1");
    probe<LateProbe>("late2");
    probe<Probe>("game2");
    tw.frames(1);
    journal().clear();
    tw.frames(1);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"sys.begin_frame", "sys.before_updates", "game1.update",
                                        "game2.update", "sys.update", "late1.update", "late2.update",
                                        "sys.late_update", "sys.render", "sys.end_frame"}));
    // Disabled, it stops; destroyed, it is gone; one made during a frame starts in the next.
    late1.set_enabled(false);
    tw->destroy(tw.find("/late2"));
    tw.frames(1);
    probe<LateProbe>("late3");
    journal().clear();
    tw.frames(1);
    const auto& j = journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "late1.update"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "late2.update"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "late3.start"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "late3.update"), 1);
}

}  // namespace
}  // namespace horda::test
