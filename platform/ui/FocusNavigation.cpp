/*
 * Picks focus targets by comparing rectangles and returns indices into the caller's list, keeping
 * no state between calls. Directional moves rank candidates by alignment first and distance
 * second, while reading order groups rectangles into rows before sorting each row by x.
 */
#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace horda::focus_navigation {

namespace {

// The gap between two intervals (0 when they overlap or touch), and whether they overlap.
float gap(float a_min, float a_max, float b_min, float b_max) {
    return std::max(0.0f, std::max(a_min, b_min) - std::min(a_max, b_max));
}
// Strict, unlike the gap: intervals that only touch have a gap of 0 yet do not overlap, so they do
// not count as in line.
bool overlap(float a_min, float a_max, float b_min, float b_max) {
    return std::min(a_max, b_max) > std::max(a_min, b_min);
}

}  // namespace

int spatial(const std::vector<UiRect>& rects, int from, UiNavigation d) {
    // An index outside the list gives -1, so a -1 from nearest can be passed in as it is.
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    Vec2 dir(0);
    switch (d) {
        case UiNavigation::Up: dir = {0, 1}; break;
        case UiNavigation::Down: dir = {0, -1}; break;
        case UiNavigation::Left: dir = {-1, 0}; break;
        case UiNavigation::Right: dir = {1, 0}; break;
        default: return -1;
    }
    const UiRect& a = rects[static_cast<size_t>(from)];
    const bool horizontal = dir.y == 0;
    int best = -1;
    bool best_in_line = false;
    float best_score = 0;
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        if (i == from) continue;
        const UiRect& b = rects[static_cast<size_t>(i)];
        const float along = glm::dot(b.center() - a.center(), dir);
        // Centres less than half a pixel ahead count as level, which also drops rectangles behind
        // or with the same centre.
        if (along < 0.5f) continue;
        const bool in_line = horizontal ? overlap(a.min.y, a.max.y, b.min.y, b.max.y)
                                        : overlap(a.min.x, a.max.x, b.min.x, b.max.x);
        const float sideways =
            horizontal ? gap(a.min.y, a.max.y, b.min.y, b.max.y) : gap(a.min.x, a.max.x, b.min.x, b.max.x);
        const float score = along + 2 * sideways;
        // In line beats any score; otherwise the lower score wins, and the strict comparison keeps
        // the earlier index on a tie. With nothing in line, 100 along with a gap of 30 scores 160
        // and loses to 150 along with no gap.
        if (best < 0 || (in_line && !best_in_line) || (in_line == best_in_line && score < best_score)) {
            best = i;
            best_in_line = in_line;
            best_score = score;
        }
    }
    return best;
}

std::vector<int> reading_order(const std::vector<UiRect>& rects) {
    std::vector<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    // Top first (stable: equal heights keep the list's order).
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return rects[static_cast<size_t>(a)].center().y > rects[static_cast<size_t>(b)].center().y;
    });
    std::vector<int> out;
    out.reserve(order.size());
    size_t row = 0;
    while (row < order.size()) {
        // The row: what lies within half a height of its top control's centre.
        const UiRect& top = rects[static_cast<size_t>(order[row])];
        // Starting one past the top control means each pass consumes at least one entry, so the
        // loop ends even with zero-height rectangles.
        size_t end = row + 1;
        while (end < order.size()) {
            const UiRect& r = rects[static_cast<size_t>(order[end])];
            const float h = std::min(top.size().y, r.size().y);
            // Measured from the row's top control, not the previous one, so a staircase does not
            // merge into one row. With heights of 40 and centres at 100, 85 and 70, 85 joins the
            // first row (15 < 20) and 70 starts the next (30 >= 20).
            if (top.center().y - r.center().y >= 0.5f * h) break;
            ++end;
        }
        std::stable_sort(order.begin() + static_cast<long>(row), order.begin() + static_cast<long>(end),
                         [&](int a, int b) {
                             return rects[static_cast<size_t>(a)].center().x <
                                    rects[static_cast<size_t>(b)].center().x;
                         });
        out.insert(out.end(), order.begin() + static_cast<long>(row), order.begin() + static_cast<long>(end));
        row = end;
    }
    return out;
}

int nearest(const std::vector<UiRect>& rects, Vec2 point) {
    int best = -1;
    float best_d = 0;
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        const float d = glm::length(rects[static_cast<size_t>(i)].center() - point);
        // The first rectangle is taken unconditionally; an equal distance later does not replace
        // it.
        if (best < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

}  // namespace horda::focus_navigation
