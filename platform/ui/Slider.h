#pragma once
#include "platform/core/FieldTraits.h"
#include "platform/ui/Graphic.h"

namespace horda {

class RectTransform;

// A bar that shows `value` (0..1, clamped when shown) as a fill. With a `fill_rect`
// the fill is that child's rectangle, stretched along the direction (give it an
// Image to see it); without one the slider draws the fill itself in its colour.
// Display only: it takes no pointer input.
//
// Level data keys (defaults): "value" 0, "direction" "LeftToRight" (RightToLeft,
//   BottomToTop, TopToBottom), "fill_rect" null, "color" white, "raycast_target" false
class Slider : public Graphic {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    static void register_type(Registry& r);

    Slider() { raycast_target = false; }

    float value = 0;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fill_rect;

    float shown_value() const;
    // The fill's anchors inside the slider, for the shown value.
    void fill_anchors(Vec2& anchor_min, Vec2& anchor_max) const;
    // Moves the fill child's anchors to the value (before layout).
    void apply_fill() const;
    void draw(DrawList2D& list, int screen_height) const override;
};

template <>
struct EnumNames<Slider::Direction> {
    static constexpr std::pair<Slider::Direction, const char*> values[] = {
        {Slider::Direction::LeftToRight, "LeftToRight"},
        {Slider::Direction::RightToLeft, "RightToLeft"},
        {Slider::Direction::BottomToTop, "BottomToTop"},
        {Slider::Direction::TopToBottom, "TopToBottom"},
    };
};

}  // namespace horda
