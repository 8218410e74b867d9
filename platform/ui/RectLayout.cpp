/*
 * Turns a parent rectangle and a placement into a child's size, pivot point and rectangle, and
 * does the canvas scale and screen-to-plane arithmetic. The functions keep no state.
 * rect_in_parent chains the others: size, then local_rect around the pivot, then a shift by
 * pivot_position.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace horda::rect_layout {

Vec2 anchor_reference(const UiRect& parent, const RectPlacement& p) {
    const Vec2 span = parent.size();
    const Vec2 a_min = parent.min + p.anchor_min * span;
    const Vec2 a_max = parent.min + p.anchor_max * span;
    return a_min + (a_max - a_min) * p.pivot;
}

Vec2 size(const UiRect& parent, const RectPlacement& p) {
    // Anchors 0 to 1 on a 200-wide parent with a size delta of -20 give 180; equal anchors leave
    // the delta alone as the size.
    return (p.anchor_max - p.anchor_min) * parent.size() + p.size_delta;
}

Vec2 pivot_position(const UiRect& parent, const RectPlacement& p) {
    return anchor_reference(parent, p) + p.anchored_position;
}

UiRect local_rect(const Vec2& size, const Vec2& pivot) {
    return {-pivot * size, (Vec2(1) - pivot) * size};
}

UiRect rect_in_parent(const UiRect& parent, const RectPlacement& p) {
    return local_rect(size(parent, p), p.pivot).translated(pivot_position(parent, p));
}

float canvas_scale(const Vec2& screen, const Vec2& reference, float match) {
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float log_w = std::log2(screen.x / reference.x);
    const float log_h = std::log2(screen.y / reference.y);
    // Ratios 2 and 1 at match 0.5 blend logs 1 and 0 into 0.5, so the scale is about 1.41.
    return std::exp2(log_w + (log_h - log_w) * m);
}

bool screen_to_local(const Mat4& world_to_local, const Vec2& screen, Vec2& local) {
    // The line through the screen point along +Z, in local space: origin + t * dir.
    const Vec3 origin = Vec3(world_to_local * Vec4(screen.x, screen.y, 0, 1));
    const Vec3 dir = Vec3(world_to_local * Vec4(0, 0, 1, 0));
    if (std::abs(dir.z) < 1e-6f) return false;
    const float t = -origin.z / dir.z;
    local = Vec2(origin.x + dir.x * t, origin.y + dir.y * t);
    return true;
}

}  // namespace horda::rect_layout
