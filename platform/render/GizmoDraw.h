#pragma once
// What editor gizmos draw with (EditorGizmos.h): boxes, solid or as edges.
#include "platform/core/Math.h"

namespace horda {

class GizmoDraw {
public:
    virtual ~GizmoDraw() = default;
    // The unit box (edges -0.5..0.5) taken to world space by `box_to_world`.
    virtual void solid_box(const Mat4& box_to_world, const Color& color) = 0;
    virtual void wire_box(const Mat4& box_to_world, const Color& color) = 0;
};

}  // namespace horda
