#pragma once
#include <string>

#include "platform/render/DrawList2D.h"
#include "platform/ui/Graphic.h"

namespace horda {

// A label drawn in its rectangle. Game code writes `text` directly.
// Labels let pointers through unless told otherwise, so a readout laid over a touch
// area or a button does not swallow its presses.
//
// Level data keys (defaults): "text" "", "font_size" 24 (canvas units),
//   "alignment" "Center" (TopLeft, Top, TopRight, Left, Center, Right, BottomLeft,
//   Bottom, BottomRight), "color" white, "raycast_target" false
class Text : public Graphic {
public:
    static void register_type(Registry& r);

    Text() { raycast_target = false; }

    std::string text;
    float font_size = 24;
    TextAlign alignment = TextAlign::Center;

    void draw(DrawList2D& list, int screen_height) const override;
};

}  // namespace horda
