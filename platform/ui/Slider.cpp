/*
 * Shows a value as a partly filled rectangle, either by moving a child's anchors or by drawing the
 * bar itself. Both ways go through shown_value and fill_anchors, so they agree on the filled
 * share. apply_fill has to run before the child's layout to affect it in the same pass.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace horda {

void Slider::register_type(Registry& r) {
    r.component<Slider>("Slider")
        .inherit("Graphic")
        .field("value", &Slider::value)
        .field("direction", &Slider::direction)
        .field("fill_rect", &Slider::fill_rect);
}

// NaN is tested by itself because ordered comparisons with it are false, so a clamp can't be
// relied on to catch it.
float Slider::shown_value() const { return std::isnan(value) ? 0.0f : clamp01(value); }

void Slider::fill_anchors(Vec2& anchor_min, Vec2& anchor_max) const {
    const float v = shown_value();
    anchor_min = Vec2(0);
    anchor_max = Vec2(1);
    switch (direction) {
        // At 0.25, LeftToRight spans 0 to 0.25 and RightToLeft spans 0.75 to 1; the other axis
        // stays full.
        case Direction::LeftToRight: anchor_max.x = v; break;
        case Direction::RightToLeft: anchor_min.x = 1 - v; break;
        case Direction::BottomToTop: anchor_max.y = v; break;
        case Direction::TopToBottom: anchor_min.y = 1 - v; break;
    }
}

void Slider::apply_fill() const {
    RectTransform* fill = fill_rect.get();
    if (!fill) return;
    // Only the anchors change; the child's own size_delta and anchored_position still apply on
    // top.
    fill_anchors(fill->anchor_min, fill->anchor_max);
}

void Slider::draw(DrawList2D& list, int screen_height) const {
    if (fill_rect) return;  // the fill child draws itself
    const RectTransform* rt = rect_transform();
    if (!rt || shown_value() <= 0) return;
    Vec2 a_min, a_max;
    fill_anchors(a_min, a_max);
    const UiRect r = rt->world_rect();
    const Vec2 size = r.size();
    const Vec2 lo = r.min + a_min * size;
    const Vec2 hi = r.min + a_max * size;
    DrawCommand2D c;
    c.kind = DrawCommand2D::Kind::Rect;
    c.rect = DrawRect{lo.x, static_cast<float>(screen_height) - hi.y, hi.x - lo.x, hi.y - lo.y};
    c.color = drawn_color();
    list.add(c);
}

}  // namespace horda
