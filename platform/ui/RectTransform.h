#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/RectLayout.h"

namespace horda {

class Registry;

// The rectangle of a UI object, placed in its parent's rectangle (or the canvas's).
// The object's own transform carries the result: its local position is the pivot's
// place in the parent's space, so world positions of UI objects are screen pixels
// (origin bottom-left), and code may move a UI object through its transform: the
// next layout takes the new local position as the anchored position.
//
// Level data keys (defaults):
//   "anchor_min" [0.5, 0.5], "anchor_max" [0.5, 0.5], "pivot" [0.5, 0.5],
//   "anchored_position" [0, 0], "size_delta" [100, 100]
class RectTransform : public Component {
public:
    static void register_type(Registry& r);

    Vec2 anchor_min{0.5f};
    Vec2 anchor_max{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchored_position{0};
    Vec2 size_delta{100};

    RectPlacement placement() const { return {anchor_min, anchor_max, pivot, anchored_position, size_delta}; }

    // The rectangle in its own space (origin at the pivot), as of the last layout.
    UiRect rect() const { return rect_layout::local_rect(size_, pivot); }
    Vec2 size() const { return size_; }
    // Its rectangle in screen pixels: world space (origin bottom-left) and the draw
    // list's top-left form. Rotated objects give their bounding box.
    UiRect world_rect() const;
    DrawRect screen_rect(int screen_height) const;

    // Places the object in `parent` (the parent's rectangle in the parent's space),
    // picking up a local position that code wrote since the last layout.
    void apply_layout(const UiRect& parent);
    // Used by the canvas for its own rectangle: a fixed size around the pivot.
    void apply_fixed_size(const Vec2& size);

private:
    Vec2 size_{100};
    bool laid_out_ = false;
    Vec2 written_position_{0};  // the local position the last layout wrote
};

// Screen point (pixels, origin bottom-left) to a point in the rectangle's local space
// (origin at its pivot). False when the rectangle is seen edge-on.
bool screen_point_to_local_point_in_rectangle(const RectTransform& rect, Vec2 screen, Vec2& local);
// Whether the screen point falls inside the rectangle.
bool rectangle_contains_screen_point(const RectTransform& rect, Vec2 screen);

}  // namespace horda
