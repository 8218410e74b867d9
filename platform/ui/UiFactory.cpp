/*
 * Creates UI objects in the world and puts them on the UI layer, ready for UiSystem to lay out. A
 * label is a placed rectangle with a Text added.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace horda {

// The size must be given as zero, since UiPlace starts at 100.
UiPlace ui_stretched() { return {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)}; }

SceneObject* ui_object(World& world, const std::string& name, SceneObject* parent, const UiPlace& p) {
    SceneObject* o = world.create_object(name, parent);
    o->set_layer(layers::kUI);
    auto* rt = o->add_component<RectTransform>();
    rt->anchor_min = p.anchor_min;
    rt->anchor_max = p.anchor_max;
    rt->pivot = p.pivot;
    rt->anchored_position = p.position;
    rt->size_delta = p.size;
    return o;
}

Text* ui_label(World& world, const std::string& name, SceneObject* parent, const UiPlace& p,
               const std::string& text, float size, Color color) {
    auto* t = ui_object(world, name, parent, p)->add_component<Text>();
    t->text = text;
    t->font_size = size;
    t->color = color;
    return t;
}

SceneObject* ui_canvas(World& world, const std::string& name, SceneObject* parent, int order,
                       bool safe_area) {
    // No RectTransform is added: UiSystem takes a root canvas's rectangle from the Canvas itself.
    SceneObject* o = world.create_object(name, parent);
    o->set_layer(layers::kUI);
    auto* c = o->add_component<Canvas>();
    // Canvases draw in ascending order, so a higher one lies on top.
    c->sort_order = order;
    c->use_safe_area = safe_area;
    return o;
}

}  // namespace horda
