#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace horda {

// A filled rectangle: solid, rounded (corner radius in canvas units) or textured (an
// asset path, tinted by the colour).
//
// Level data keys (defaults): those of Graphic ("color" white, "raycast_target" true),
//   "texture" "" (none), "corner_radius" 0
class Image : public Graphic {
public:
    static void register_type(Registry& r);

    std::string texture;
    float corner_radius = 0;

    void draw(DrawList2D& list, int screen_height) const override;
};

}  // namespace horda
