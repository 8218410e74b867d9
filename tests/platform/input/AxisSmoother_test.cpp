/*
 * Checks how an axis value moves toward its target over time. The table test feeds one target per
 * frame to a single smoother and compares each returned value, so an expected number depends on
 * the frames before it. A separate test covers steps whose time is zero or negative.
 */
#include "platform/input/AxisSmoother.h"

#include <gtest/gtest.h>

#include <vector>

namespace horda {
namespace {

struct SmoothingCase {
    const char* name;
    // Rows fill this in the order rise rate, fall rate, snap: {5, 1, true} climbs 0.5 and falls
    // 0.1 per frame, while {} keeps the defaults.
    AxisSmoothing smoothing;
    std::vector<float> targets;   // one per frame of 0.1 s
    std::vector<float> expected;  // value after each frame
};

class AxisSmootherTable : public ::testing::TestWithParam<SmoothingCase> {};

TEST_P(AxisSmootherTable, FollowsTargetsFrameByFrame) {
    const SmoothingCase& c = GetParam();
    AxisSmoother axis(c.smoothing);
    // Stops on a length mismatch, since the loop indexes expected by the size of targets.
    ASSERT_EQ(c.targets.size(), c.expected.size());
    for (size_t i = 0; i < c.targets.size(); ++i) {
        EXPECT_NEAR(axis.step(c.targets[i], 0.1f), c.expected[i], 1e-5f) << c.name << ", frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisSmootherTable,
    ::testing::Values(
        // sensitivity 3 per second: 0.3 per 0.1 s frame, capped at 1
        SmoothingCase{"rises to 1", {}, {1, 1, 1, 1, 1}, {0.3f, 0.6f, 0.9f, 1, 1}},
        SmoothingCase{"falls back by gravity",
                      {},
                      {1, 1, 1, 1, 0, 0, 0, 0, 0},
                      {0.3f, 0.6f, 0.9f, 1, 0.7f, 0.4f, 0.1f, 0, 0}},
        SmoothingCase{"negative side", {}, {-1, -1, 0}, {-0.3f, -0.6f, -0.3f}},
        // snap: the opposite key drops the value to 0 first, then it moves
        SmoothingCase{"snaps on reversal", {}, {1, 1, -1, -1}, {0.3f, 0.6f, -0.3f, -0.6f}},
        SmoothingCase{
            "no snap travels back", {3, 3, false}, {1, 1, -1, -1, -1}, {0.3f, 0.6f, 0.3f, 0, -0.3f}},
        SmoothingCase{"separate gravity", {5, 1, true}, {1, 1, 0, 0}, {0.5f, 1, 0.9f, 0.8f}},
        SmoothingCase{"target clamped to 1", {10, 3, true}, {4}, {1}}),
    [](const ::testing::TestParamInfo<SmoothingCase>& info) {
        // GoogleTest wants letters, digits and underscores here, so "rises to 1" becomes
        // "rises_to_1"; names must stay unique after that.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(AxisSmoother, ZeroAndNegativeTimeLeaveTheValue) {
    AxisSmoother axis;
    axis.step(1, 0.1f);
    // The target is still 1, yet no time means no movement from 0.3.
    EXPECT_NEAR(axis.step(1, 0), 0.3f, 1e-6f);
    EXPECT_NEAR(axis.step(0, -1), 0.3f, 1e-6f);
}

}  // namespace
}  // namespace horda
