/*
 * Turns the image into a single draw command covering its screen rectangle, or none when the
 * object has no RectTransform. A texture takes precedence over rounded corners, and those over a
 * plain fill.
 */
#include "platform/ui/Image.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/RectTransform.h"

namespace horda {

void Image::register_type(Registry& r) {
    r.component<Image>("Image")
        .inherit("Graphic")
        .field("texture", &Image::texture)
        .field("corner_radius", &Image::corner_radius);
}

void Image::draw(DrawList2D& list, int screen_height) const {
    const RectTransform* rt = rect_transform();
    if (!rt) return;
    DrawCommand2D c;
    c.rect = rt->screen_rect(screen_height);
    c.color = drawn_color();
    if (!texture.empty()) {
        c.kind = DrawCommand2D::Kind::Image;
        c.texture = texture;
    } else if (corner_radius > 0) {
        c.kind = DrawCommand2D::Kind::RoundedRect;
        // Canvas units become pixels through the vertical scale: a radius of 8 at scale 1.5 gives
        // 12.
        c.corner_radius = corner_radius * object().lossy_scale().y;
    } else {
        c.kind = DrawCommand2D::Kind::Rect;
    }
    list.add(c);
}

}  // namespace horda
