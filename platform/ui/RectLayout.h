#pragma once
// The layout arithmetic of the UI toolkit, free of scene objects so it can be tested
// on its own. Canvas space has +X right and +Y up; a rectangle's local space has its
// origin at its pivot.
#include "platform/core/Math.h"

namespace horda {

// An axis-aligned rectangle by its corners. Contains its min edges but not its max
// edges, so two rectangles that share an edge never both claim a point.
struct UiRect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(const Vec2& p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    UiRect translated(const Vec2& d) const { return {min + d, max + d}; }
    bool operator==(const UiRect&) const = default;
};

// How a rectangle sits in its parent's rectangle.
struct RectPlacement {
    Vec2 anchor_min{0.5f};
    Vec2 anchor_max{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchored_position{0};
    Vec2 size_delta{100};
};

namespace rect_layout {

// The point between the anchors that the pivot is measured from, in the parent's space.
Vec2 anchor_reference(const UiRect& parent, const RectPlacement& p);
// Size: the anchors' span of the parent plus the size delta.
Vec2 size(const UiRect& parent, const RectPlacement& p);
// Where the pivot lands in the parent's space.
Vec2 pivot_position(const UiRect& parent, const RectPlacement& p);
// The rectangle in its own space (origin at the pivot).
UiRect local_rect(const Vec2& size, const Vec2& pivot);
// The rectangle in the parent's space.
UiRect rect_in_parent(const UiRect& parent, const RectPlacement& p);

// Scale of a canvas that maps `reference` onto `screen`: blends, in log space, the
// width ratio (match 0) and the height ratio (match 1), so a blend of 0.5 treats a
// wider and a taller screen alike.
float canvas_scale(const Vec2& screen, const Vec2& reference, float match);

// A screen point (pixels, origin bottom-left; the canvas's world space) as a point in
// the plane z = 0 of a rectangle's local space, along the view axis. False, with `local`
// untouched, when the rectangle is seen edge-on.
bool screen_to_local(const Mat4& world_to_local, const Vec2& screen, Vec2& local);

}  // namespace rect_layout
}  // namespace horda
