#include "platform/input/VirtualAxes.h"

#include <gtest/gtest.h>

namespace horda {
namespace {

TEST(VirtualAxes, SetReadCreateAndClear) {
    VirtualAxes axes;
    EXPECT_FALSE(axes.exists("Mouse X"));
    EXPECT_EQ(axes.get("Mouse X"), 0);  // unknown: created with 0
    EXPECT_TRUE(axes.exists("Mouse X"));
    EXPECT_FALSE(axes.value_if_set("Mouse X").has_value());  // created by a read, never set

    axes.set("Horizontal", -0.5f);
    axes.set("Mouse X", 10);
    EXPECT_EQ(axes.get("Horizontal"), -0.5f);
    EXPECT_EQ(axes.value_if_set("Mouse X"), 10.0f);
    axes.set("Mouse X", 0);  // set to 0 is still set: the reader must not fall back
    EXPECT_EQ(axes.value_if_set("Mouse X"), 0.0f);
    EXPECT_EQ(axes.size(), 2u);
    EXPECT_FALSE(axes.value_if_set("horizontal").has_value());  // names are exact

    axes.clear();
    EXPECT_FALSE(axes.value_if_set("Horizontal").has_value());
    EXPECT_EQ(axes.size(), 0u);
}

}  // namespace
}  // namespace horda
