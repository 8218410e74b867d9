/*
 * Places a UI object by turning its anchors into a size and a local position, then answers
 * rectangle queries from the result. The queries combine the size stored by the last layout with
 * the object's current matrices, so layout has to run first.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace horda {

void RectTransform::register_type(Registry& r) {
    r.component<RectTransform>("RectTransform")
        .field("anchor_min", &RectTransform::anchor_min)
        .field("anchor_max", &RectTransform::anchor_max)
        .field("pivot", &RectTransform::pivot)
        .field("anchored_position", &RectTransform::anchored_position)
        .field("size_delta", &RectTransform::size_delta);
}

void RectTransform::apply_layout(const UiRect& parent) {
    const RectPlacement p = placement();
    const Vec2 reference = rect_layout::anchor_reference(parent, p);
    const Vec3 current = object().local_position();
    // With reference 100 and anchored 20 the last layout wrote 120; if code moved the object to
    // 150, anchored becomes 50. When only the parent changed, the position still equals the
    // written one and the anchored position stays. The first layout has nothing written to compare
    // with, so it skips this.
    if (laid_out_ && (current.x != written_position_.x || current.y != written_position_.y)) {
        anchored_position = Vec2(current) - reference;
    }
    size_ = rect_layout::size(parent, placement());
    written_position_ = reference + anchored_position;
    // Depth is kept, since layout decides only x and y.
    object().set_local_position(Vec3(written_position_, current.z));
    laid_out_ = true;
}

void RectTransform::apply_fixed_size(const Vec2& size) {
    anchor_min = anchor_max = Vec2(0.5f);
    pivot = Vec2(0.5f);
    anchored_position = Vec2(0);
    size_delta = size;
    size_ = size;
    // A later apply_layout then starts from the zero anchored position instead of comparing with
    // an outdated written one.
    laid_out_ = false;
}

UiRect RectTransform::world_rect() const {
    const UiRect r = rect();
    const Mat4 m = object().local_to_world();
    const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    // Starts inside out, so the first corner replaces both ends.
    UiRect out{Vec2(1e30f), Vec2(-1e30f)};
    for (const Vec2& c : corners) {
        const Vec2 w = Vec2(m * Vec4(c, 0, 1));
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

DrawRect RectTransform::screen_rect(int screen_height) const {
    const UiRect w = world_rect();
    // Flips y: on a 600-high screen a top edge at 500 becomes 100.
    return DrawRect{w.min.x, static_cast<float>(screen_height) - w.max.y, w.max.x - w.min.x, w.max.y - w.min.y};
}

bool screen_point_to_local_point_in_rectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
    return rect_layout::screen_to_local(rect.object().world_to_local(), screen, local);
}

bool rectangle_contains_screen_point(const RectTransform& rect, Vec2 screen) {
    Vec2 local;
    // The point is read only after success, as an edge-on rectangle leaves it unwritten.
    return screen_point_to_local_point_in_rectangle(rect, screen, local) && rect.rect().contains(local);
}

}  // namespace horda
