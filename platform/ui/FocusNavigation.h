#pragma once
// Moving a focus between the rectangles of a panel's controls without pointing: the
// arithmetic, free of scene objects so it can be tested on its own. Rectangles are in
// screen pixels, origin bottom-left (+Y up).
#include <vector>

#include "platform/ui/RectLayout.h"

namespace horda {

// What the keys and the gamepad ask of the focus.
enum class UiNavigation { Up, Down, Left, Right, Next, Previous, Submit };

namespace focus_navigation {

// The rectangle the focus moves to from `rects[from]` in direction `d` (Up, Down, Left or
// Right), or -1 when none lies that way. A candidate lies that way when its centre is
// beyond `from`'s centre along the direction. Those in line with `from` (overlapping it
// sideways, as the controls of a row or a column do) come first, the nearest along the
// direction; without any, the least distance along the direction plus twice the sideways
// gap between the rectangles wins. Ties go to the earlier in the list.
int spatial(const std::vector<UiRect>& rects, int from, UiNavigation d);

// Reading order, the order of Tab: rows from the top, each from left to right. Two
// rectangles are in one row when their centres are less than half the lower one's
// height apart vertically.
std::vector<int> reading_order(const std::vector<UiRect>& rects);

// The rectangle whose centre is nearest the point, or -1 for none.
int nearest(const std::vector<UiRect>& rects, Vec2 point);

}  // namespace focus_navigation
}  // namespace horda
