#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace horda {

class DrawList2D;
class Registry;
class RectTransform;

// Something the UI draws in its object's rectangle, and that may catch pointers.
// Registered as the abstract type "Graphic" whose fields its kinds inherit.
//
// Level data keys (defaults): "color" [1, 1, 1, 1], "raycast_target" (per kind)
class Graphic : public Component {
public:
    static void register_type(Registry& r);

    Color color;
    bool raycast_target = true;

    // A colour multiplied onto `color` by the owner of the graphic (a button's looks),
    // so code that sets `color` and the button do not overwrite each other.
    void set_tint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    Color drawn_color() const;

    RectTransform* rect_transform() const;
    // Appends this graphic's commands; the object is known to be visible.
    virtual void draw(DrawList2D& list, int screen_height) const = 0;

private:
    Color tint_;
};

}  // namespace horda
