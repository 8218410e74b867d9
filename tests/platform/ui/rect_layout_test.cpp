// Layout arithmetic: anchors and pivots, canvas scale, screen to local conversion.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ui/RectLayout.h"

namespace horda {
namespace {

void expect_near(const Vec2& a, const Vec2& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST(RectLayout, PlacesRectanglesByAnchorsPivotAndOffsets) {
    // Parent: 400 x 200 around its centre pivot.
    const UiRect parent{{-200, -100}, {200, 100}};
    struct Case {
        const char* what;
        RectPlacement placement;
        UiRect expected;
    };
    const Case cases[] = {
        {"centred, fixed size", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {{-50, -25}, {50, 25}}},
        {"centred, moved", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}}, {{-40, -45}, {60, 5}}},
        {"bottom-left corner, pivot at its corner",
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}},
         {{-190, -80}, {-160, -40}}},
        {"top-right corner, pivot at its corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 40}}, {{170, 60}, {200, 100}}},
        {"stretched with a margin of 10", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, {{-190, -90}, {190, 90}}},
        {"stretched horizontally along the bottom",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}},
         {{-200, -95}, {200, -65}}},
        {"left half", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}}, {{-200, -100}, {0, 100}}},
    };
    for (const Case& c : cases) {
        const UiRect r = rect_layout::rect_in_parent(parent, c.placement);
        expect_near(r.min, c.expected.min, c.what);
        expect_near(r.max, c.expected.max, c.what);
        // The pivot is where the rectangle's own origin sits.
        const UiRect local = rect_layout::local_rect(rect_layout::size(parent, c.placement), c.placement.pivot);
        expect_near(local.min + rect_layout::pivot_position(parent, c.placement), c.expected.min, c.what);
    }
}

TEST(RectLayout, ContainsItsMinEdgesButNotItsMaxEdges) {
    const UiRect left{{0, 0}, {10, 10}};
    const UiRect right{{10, 0}, {20, 10}};
    EXPECT_TRUE(left.contains({0, 0}));
    EXPECT_FALSE(left.contains({10, 5}));
    EXPECT_TRUE(right.contains({10, 5}));
    EXPECT_FALSE(left.contains({5, 10}));
    EXPECT_FALSE(left.contains({-0.001f, 5}));
}

TEST(RectLayout, CanvasScaleBlendsWidthAndHeightRatios) {
    const Vec2 reference{1280, 720};
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1},
        {{2560, 1440}, 0.0f, 2},
        {{2560, 1440}, 1.0f, 2},
        {{640, 360}, 0.5f, 0.5f},
        // A wide phone: twice as wide, as tall as the reference.
        {{2560, 720}, 0.0f, 2},
        {{2560, 720}, 1.0f, 1},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        // Out-of-range blends are clamped.
        {{2560, 720}, 3.0f, 1},
        // A degenerate screen never yields a zero or infinite scale.
        {{0, 720}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(rect_layout::canvas_scale(c.screen, reference, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST(RectLayout, ScreenToLocalFollowsTranslationScaleAndTilt) {
    // A rectangle centred at (100, 50), scaled by 2.
    Mat4 m = glm::translate(Mat4(1), Vec3(100, 50, 0)) * glm::scale(Mat4(1), Vec3(2, 2, 1));
    Vec2 local{-1};
    ASSERT_TRUE(rect_layout::screen_to_local(glm::inverse(m), {120, 40}, local));
    expect_near(local, {10, -5}, "scaled");

    // Tilted 60 degrees about X: the plane is seen foreshortened; local y doubles.
    m = glm::rotate(Mat4(1), glm::radians(60.0f), Vec3(1, 0, 0));
    ASSERT_TRUE(rect_layout::screen_to_local(glm::inverse(m), {0, 10}, local));
    expect_near(local, {0, 20}, "tilted");

    // Seen edge-on: no answer, and the output is left alone.
    m = glm::rotate(Mat4(1), glm::radians(90.0f), Vec3(0, 1, 0));
    local = Vec2(7);
    EXPECT_FALSE(rect_layout::screen_to_local(glm::inverse(m), {5, 5}, local));
    expect_near(local, Vec2(7), "edge-on");
}

}  // namespace
}  // namespace horda
