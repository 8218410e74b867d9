#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectLayout.h"

namespace horda {

class Registry;
class RectTransform;
struct AppServices;

// The root of a UI: maps a reference resolution onto the screen and lays its
// children out inside the device's safe area. Its object is placed at the centre of
// that area with the canvas scale as its scale, so canvas units times the scale are
// screen pixels. The object gets a RectTransform when it has none.
// Canvases draw in ascending sort order (ties: creation order); a canvas below
// another canvas is laid out as a plain child.
//
// Level data keys (defaults):
//   "reference_resolution" [1280, 720], "match_width_or_height" 0.5 (0 width, 1 height),
//   "use_safe_area" true, "sort_order" 0
class Canvas : public Component {
public:
    static void register_type(Registry& r);

    Vec2 reference_resolution{1280, 720};
    float match_width_or_height = 0.5f;
    bool use_safe_area = true;
    int sort_order = 0;

    void on_create() override;

    // As of the last layout.
    float scale_factor() const { return scale_; }
    Vec2 size() const { return size_; }  // canvas units
    UiRect rect() const { return rect_layout::local_rect(size_, Vec2(0.5f)); }
    // Not nested in another canvas.
    bool is_root() const;
    RectTransform* rect_transform() const;

    // Sizes and places the canvas for this screen (does not touch the children).
    void apply_screen(const AppServices& app);

private:
    float scale_ = 1;
    Vec2 size_{1280, 720};
};

}  // namespace horda
