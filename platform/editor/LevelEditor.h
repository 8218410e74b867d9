#pragma once
// The level-building mode (build/horda --edit SCENE): the scene opens for building, not
// for play. Its components are created but none of their hooks runs (World::set_edit_loads),
// the game clock stands at 0, and this editor, kept across loads, flies a free camera,
// shows the editor drawing of every component that has one, selects what a click hits
// (components that can be restyled, EditorStyles.h), lists the selection's choices in a
// panel, applies a choice, and writes the scene file back (Ctrl+S), changing in it only
// what the choices changed (SceneFileEdits.h).
//
// Controls: W/A/S/D fly, Q/E down and up, Shift faster, the right mouse button held
// looks; a click selects; the panel's buttons choose and save. Touch: the left stick
// flies, the right stick looks (both shown from the first touch on). Console: `edit select PATH`, `edit style
// N`, `edit save`, `edit styles`, `edit selected`.
//
//   /LevelEditor             this component
//     Camera                 the free camera, with a work light (the level's fog is left out)
//     Panel (canvas)         Title, Style0..Style11 (buttons with a Label), Save, Status,
//                            MoveStick, LookStick
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {

class Camera;
class EditorStyles;
class OnScreenStick;
class Registry;
class Text;
class Button;
class World;

class LevelEditor : public Component {
public:
    static constexpr int kMaxChoices = 12;
    static constexpr float kFlySpeed = 6;         // units per second (Shift: × 4)
    static constexpr float kLookPerPixel = 0.2f;  // degrees
    static constexpr float kStickLookRate = 90;   // degrees per second at full tilt

    static void register_type(Registry& r);
    // Opens scene `name` for building (assets/scenes/NAME.json). Throws LoadError.
    static LevelEditor& open(World& world, const std::string& name);
    // The editor of this world, or null when it is not building a level.
    static LevelEditor* of(World& world);

    // Each returns "" on success, else the reason.
    std::string select(const std::string& object_path);
    std::string choose(int index);
    std::string save();
    // Selects what lies under the screen point (pixels, origin bottom-left); false when nothing.
    bool select_at(Vec2 screen);

    SceneObject* selected_object() const;
    std::vector<std::string> choices() const;
    int choice() const;
    const std::string& scene_file() const { return file_; }
    // Objects whose active flag or components whose choice differ from the file.
    size_t unsaved_changes() const;

    // Button operations.
    void choose_style(int index);
    void save_scene();

    void on_update() override;

private:
    EditorStyles* selected_styles() const;
    void build_rig();
    void refresh_panel();
    void fly(float dt);
    void snapshot();
    void set_status(const std::string& text);

    std::string scene_;
    std::string file_;
    Ref<Camera> camera_;
    Ref<Component> selected_;
    Ref<Text> title_;
    Ref<Text> status_;
    std::vector<Ref<Button>> choice_buttons_;
    Ref<OnScreenStick> move_stick_;
    Ref<OnScreenStick> look_stick_;
    // As loaded or last saved: the active flag of every object, the choice of every
    // restylable component (by object path).
    std::map<std::string, bool> saved_active_;
    std::map<std::string, int> saved_choice_;
};

void register_editor_types(Registry& r);

}  // namespace horda
