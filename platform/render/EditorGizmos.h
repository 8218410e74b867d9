#pragma once
// Drawing that only the level editor shows (build/horda --edit): a component that
// also derives from EditorGizmos draws boxes through a GizmoDraw while the render
// system's editor drawing is on (RenderSystem::set_editor_drawing).
#include "platform/render/GizmoDraw.h"

namespace horda {

class EditorGizmos {
public:
    virtual ~EditorGizmos() = default;
    virtual void draw_gizmos(GizmoDraw& draw) const = 0;
};

}  // namespace horda
