#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace horda {

class Registry;

// A perspective view from its object, looking along the object's +Z. The first
// active and enabled camera draws the frame. Game code changes `fov` directly (aiming).
//
// Level data keys (defaults): "fov" 60 (vertical, degrees), "near" 0.1, "far" 500.
class Camera : public Component {
public:
    static void register_type(Registry& r);

    float fov = 60;
    float near_plane = 0.1f;
    float far_plane = 500;

    Mat4 view() const;
    Mat4 projection(float aspect) const;
    // World direction (unit length) from the camera through a screen point, in pixels
    // with the origin bottom-left, on a screen of `width` x `height`.
    Vec3 direction_through(Vec2 screen, int width, int height) const;
};

}  // namespace horda
