/*
 * Shows one named style of a wall by switching its parts on or off, and draws the wall's box for
 * the level editor. The editor takes its list from editor_choices, which rebuilds the names from
 * selector, and passes the picked index to editor_choose, which stores it and runs UpdateStyle.
 */
#include "game/props/WallSelector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

using namespace horda;

void AssetSelector::register_record(RecordFields<AssetSelector>& r) {
    r.field("includeAssets", &AssetSelector::includeAssets)
        .field("selectionName", &AssetSelector::selectionName);
}

void WallSelector::UpdateStyle() {
    if (selector.empty() || assets.empty() || !editObj) return;
    // An index past the list would read outside it: such a choice changes nothing.
    if (selectedStyle < 0 || selectedStyle >= static_cast<int>(selector.size())) {
        log("selectedStyle " + std::to_string(selectedStyle) + " fuera de los estilos (" +
            std::to_string(selector.size()) + ")");
        return;
    }
    const AssetSelector& s = selector[static_cast<size_t>(selectedStyle)];
    for (size_t i = 0; i < assets.size(); ++i) {
        SceneObject* asset = assets[i].get();
        if (!asset) continue;
        bool on = false;
        // An index that matches no asset has no effect, and repeats are harmless. With three
        // assets and includeAssets {0, 2}, the parts end up on, off, on.
        for (int index : s.includeAssets) on = on || index == static_cast<int>(i);
        asset->set_active(on);
    }
}

void WallSelector::SelectorNameUpdate() {
    std::vector<std::string> names;
    names.reserve(selector.size());
    for (const AssetSelector& s : selector) names.push_back(s.selectionName);
    selectorNames = std::move(names);
}

Mat4 WallSelector::box_to_world() const {
    // Applied right to left: size, then offset, then the object's own transform. With offset (0,
    // 1, 0) and size (2, 2, 2), the point (0.5, 0.5, 0.5) becomes (1, 2, 1) in local space before
    // the object places it in the world.
    return object().local_to_world() * glm::translate(Mat4(1), gizmoOffset) *
           glm::scale(Mat4(1), gizmoDimension);
}

void WallSelector::draw_gizmos(GizmoDraw& draw) const {
    const Mat4 m = box_to_world();
    draw.solid_box(m, gizmoColor);
    draw.wire_box(m, Color{gizmoColor.r, gizmoColor.g, gizmoColor.b, 0.5f});
}

std::vector<std::string> WallSelector::editor_choices() {
    SelectorNameUpdate();
    return selectorNames;
}

void WallSelector::editor_choose(int index) {
    // Stored before UpdateStyle checks it, so with editObj false the choice changes and the parts
    // do not.
    selectedStyle = index;
    UpdateStyle();
}

void WallSelector::register_type(Registry& r) {
    r.component<WallSelector>("WallSelector")
        .field("editObj", &WallSelector::editObj)
        .field("scriptName", &WallSelector::scriptName)
        .field("assets", &WallSelector::assets)
        .field("selector", &WallSelector::selector)
        .field("selectorNames", &WallSelector::selectorNames)
        .field("selectedStyle", &WallSelector::selectedStyle)
        .field("gizmoOffset", &WallSelector::gizmoOffset)
        .field("gizmoDimension", &WallSelector::gizmoDimension)
        .field("gizmoColor", &WallSelector::gizmoColor)
        .op("UpdateStyle", &WallSelector::UpdateStyle)
        .op("SelectorNameUpdate", &WallSelector::SelectorNameUpdate);
}
