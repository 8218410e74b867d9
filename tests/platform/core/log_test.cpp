// The debug log stays bounded over a long session and never loses unread lines it still holds.
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace horda {
namespace {

TEST(LogTest, LongSessionKeepsTheNewestLinesAndReadsOnFromWhereItWas) {
    Log log;
    log.set_quiet_errors(true);
    for (size_t i = 0; i < Log::kMaxLines - 10; ++i) log.debug("line " + std::to_string(i));
    EXPECT_EQ(log.take_new().size(), Log::kMaxLines - 10);

    for (size_t i = 0; i < 3 * Log::kMaxLines; ++i) log.debug("more " + std::to_string(i));
    log.error("last");
    EXPECT_LE(log.lines().size(), Log::kMaxLines);
    EXPECT_EQ(log.lines().back(), "error: last");
    EXPECT_TRUE(log.contains("more " + std::to_string(3 * Log::kMaxLines - 1)));
    EXPECT_FALSE(log.contains("line 0"));

    // What is still held and was not read comes out once, oldest first, ending with the newest.
    const auto fresh = log.take_new();
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(fresh.back(), "error: last");
    EXPECT_EQ(fresh.front(), log.lines().front());
    EXPECT_TRUE(log.take_new().empty());
}

}  // namespace
}  // namespace horda
