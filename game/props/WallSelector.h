#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/RecordFields.h"
#include "platform/core/Ref.h"
#include "platform/editor/EditorStyles.h"
#include "platform/render/EditorGizmos.h"

namespace horda {
class Registry;
}  // namespace horda

// One style of a modular wall: the indices into WallSelector.assets of the parts it shows.
// Level data: includeAssets ([]), selectionName ("").
struct AssetSelector {
    std::vector<int> includeAssets;
    std::string selectionName;

    static void register_record(horda::RecordFields<AssetSelector>& r);
};

// A level-building aid on a modular wall: its variant parts (assets) and named styles
// (selector). UpdateStyle switches on exactly the assets the chosen style lists and every
// other one off; the game never calls it, so a level shows the parts left active when it
// was saved. The level editor (build/horda --edit) lists selectorNames, sets
// selectedStyle, calls UpdateStyle, and draws the wall's box: solid in gizmoColor and as
// edges in the same colour at alpha 0.5, centred at gizmoOffset with size gizmoDimension
// in the wall's local space.
//
// Level data: editObj (true; false locks the look), scriptName (""), assets ([] objects),
//   selector ([] AssetSelector), selectorNames ([]), selectedStyle (0),
//   gizmoOffset ([0, 0, 0]), gizmoDimension ([1, 1, 1]), gizmoColor ([0, 0, 1, 0.3]).
class WallSelector : public horda::Component, public horda::EditorGizmos, public horda::EditorStyles {
public:
    bool editObj = true;
    std::string scriptName;
    std::vector<horda::Ref<horda::SceneObject>> assets;
    std::vector<AssetSelector> selector;
    std::vector<std::string> selectorNames;
    int selectedStyle = 0;
    horda::Vec3 gizmoOffset{0};
    horda::Vec3 gizmoDimension{1};
    horda::Color gizmoColor{0, 0, 1, 0.3f};

    void UpdateStyle();
    void SelectorNameUpdate();

    // The editor box in world space.
    horda::Mat4 box_to_world() const;
    void draw_gizmos(horda::GizmoDraw& draw) const override;
    horda::Mat4 editor_box() const override { return box_to_world(); }
    std::vector<std::string> editor_choices() override;
    int editor_choice() const override { return selectedStyle; }
    void editor_choose(int index) override;
    std::string choice_field() const override { return "selectedStyle"; }

    static void register_type(horda::Registry& r);
};
