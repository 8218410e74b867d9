/*
 * Registers the fields that graphics share and multiplies colour by tint per channel, so an alpha
 * of 0.5 under a tint alpha of 0.5 draws at 0.25.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace horda {

void Graphic::register_type(Registry& r) {
    r.component<Graphic>("Graphic")
        .field("color", &Graphic::color)
        .field("raycast_target", &Graphic::raycast_target);
}

Color Graphic::drawn_color() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rect_transform() const { return object().get_component<RectTransform>(); }

}  // namespace horda
