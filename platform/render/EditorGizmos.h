#pragma once
// Drawing that only the level editor shows (build/horda --edit): a component that
// also derives from EditorGizmos draws boxes through a GizmoDraw while the render
// system's editor drawing is on (RenderSystem::set_editor_drawing).
#include "platform/core/Math.h"

namespace horda {

class GizmoDraw {
public:
    virtual ~GizmoDraw() = default;
    // The unit box (edges -0.5..0.5) taken to world space by `box_to_world`.
    virtual void solid_box(const Mat4& box_to_world, const Color& color) = 0;
    virtual void wire_box(const Mat4& box_to_world, const Color& color) = 0;
};

class EditorGizmos {
public:
    virtual ~EditorGizmos() = default;
    virtual void draw_gizmos(GizmoDraw& draw) const = 0;
};

}  // namespace horda
