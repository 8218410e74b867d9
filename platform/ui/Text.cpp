/*
 * Draws a label by queuing one text command with its screen rectangle, colour and alignment.
 * Without a RectTransform or any text it queues nothing.
 */
#include "platform/ui/Text.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAlignNames.h"

namespace horda {

void Text::register_type(Registry& r) {
    r.component<Text>("Text")
        .inherit("Graphic")
        .field("text", &Text::text)
        .field("font_size", &Text::font_size)
        .field("alignment", &Text::alignment);
}

void Text::draw(DrawList2D& list, int screen_height) const {
    const RectTransform* rt = rect_transform();
    if (!rt || text.empty()) return;
    DrawCommand2D c;
    c.kind = DrawCommand2D::Kind::Text;
    c.rect = rt->screen_rect(screen_height);
    c.color = drawn_color();
    c.text = text;
    // The rectangle is already in pixels, so the font follows the object's vertical scale: 24 at
    // scale 2 becomes 48.
    c.font_size = font_size * object().lossy_scale().y;
    c.align = alignment;
    list.add(c);
}

}  // namespace horda
