#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace horda {

class Registry;

// Text drawn in the 3D world in its object's XY plane, centred on the object and
// readable when looked at along the object's +Z: turn the object to turn the text
// (floating damage texts face the way the camera faces). Game code writes `text`.
//
// Level data keys (defaults): "text" "", "size" 0.5 (world units per line), "color" white.
class WorldText : public Component {
public:
    static void register_type(Registry& r);
    void on_enable() override;
    void on_disable() override;

    std::string text;
    float size = 0.5f;
    Color color;
};

}  // namespace horda
