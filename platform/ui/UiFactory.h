#pragma once
// Builds UI objects in code (engine overlays and tools that no level data places).
#include <string>

#include "platform/core/Math.h"

namespace horda {

class SceneObject;
class Text;
class World;

// Where a rectangle sits in its parent: anchors, pivot, position and size.
struct UiPlace {
    Vec2 anchor_min{0.5f}, anchor_max{0.5f}, pivot{0.5f}, position{0}, size{100};
};

// Fills the parent.
UiPlace ui_stretched();
// A new object on the UI layer with a RectTransform at `place`.
SceneObject* ui_object(World& world, const std::string& name, SceneObject* parent, const UiPlace& place);
Text* ui_label(World& world, const std::string& name, SceneObject* parent, const UiPlace& place,
               const std::string& text, float size, Color color = Color{1, 1, 1, 1});
// A canvas: `order` sorts canvases, `safe_area` keeps its content inside the safe area.
SceneObject* ui_canvas(World& world, const std::string& name, SceneObject* parent, int order, bool safe_area);

}  // namespace horda
