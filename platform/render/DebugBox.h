#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace horda {

class Registry;

// A box in its object's local space, drawn as edges and/or a solid, for level
// building (spawn areas, trigger volumes, blocked zones).
//
// Level data keys (defaults): "center" [0, 0, 0], "size" [1, 1, 1], "color" [0, 1, 0, 1],
//   "wire" true, "solid" false (a solid with alpha below 1 is see-through).
class DebugBox : public Component {
public:
    static void register_type(Registry& r);
    void on_enable() override;
    void on_disable() override;

    Vec3 center{0};
    Vec3 size{1};
    Color color{0, 1, 0, 1};
    bool wire = true;
    bool solid = false;

    // The unit box's transform to world space.
    Mat4 box_to_world() const;
};

}  // namespace horda
