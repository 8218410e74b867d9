/*
 * Runs the level-building mode on a scene loaded for editing. `open` builds the camera and panel,
 * loads the scene, stops the game clock and records a snapshot of active flags and choices. Each
 * frame then flies the camera and turns clicks or taps into a selection. Panel buttons and the
 * console command end in the same `choose` and `save`. A choice changes the live scene only;
 * `save` compares that scene with the snapshot, writes the differences to the scene file and takes
 * a new snapshot.
 */
#include "platform/editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/automation/Console.h"
#include "platform/core/Binding.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/editor/EditorStyles.h"
#include "platform/editor/SceneFileEdits.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OnScreenStick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace horda {

namespace {

constexpr int kPanelOrder = 900;
const Color kButtonColor{0.2f, 0.22f, 0.28f, 0.92f};
const Color kChosenColor{0.16f, 0.55f, 0.3f, 0.95f};

// Every object of the tree, parents first.
template <class F>
void each_object(SceneObject& o, F& f) {
    f(o);
    for (const auto& c : o.children()) each_object(*c, f);
}

// Visits inactive objects too, and nothing when no scene is active. A caller that wants visible
// objects only must test for that itself.
template <class F>
void each_scene_object(World& w, F f) {
    if (Scene* s = w.active_scene())
        for (const auto& r : s->roots()) each_object(*r, f);
}

// `EditorStyles` is no base of `Component`, so only a dynamic cast can tell whether a component
// also implements it.
EditorStyles* styles_of(Component* c) { return c ? dynamic_cast<EditorStyles*>(c) : nullptr; }

// The nearest hit of a ray with the unit box taken to world space by `m`, if any.
std::optional<float> ray_box(const Vec3& origin, const Vec3& dir, const Mat4& m) {
    // The ray is moved into the box's own space, where the faces are at -0.5 and 0.5 on each axis.
    // The direction is left unnormalized there, so the result stays a distance along the world ray
    // and hits on boxes of different scale can be compared.
    const Mat4 inv = glm::inverse(m);
    const Vec3 o(inv * Vec4(origin, 1));
    const Vec3 d(inv * Vec4(dir, 0));
    // Starting at 0 rejects boxes behind the origin, and gives 0 when the origin is inside the
    // box.
    float lo = 0, hi = 1e30f;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to a pair of faces would divide by almost zero. It can hit only if it
        // already runs between them.
        if (std::abs(d[a]) < 1e-9f) {
            if (o[a] < -0.5f || o[a] > 0.5f) return std::nullopt;
            continue;
        }
        // Narrows the stretch of ray that is inside on every axis so far. With o = -2 and d = 1
        // the faces are met at 1.5 and 2.5; a negative d meets them in reverse, hence the swap.
        // Once `lo` passes `hi` no common stretch is left.
        float t0 = (-0.5f - o[a]) / d[a], t1 = (0.5f - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return std::nullopt;
    }
    return lo;
}

// Looks the operation up by name, and uses the result of `find` at once, so the type must be
// registered before a button is built.
Binding bind(LevelEditor& editor, const char* op, Value arg) {
    Binding b;
    b.target = &editor;
    b.op = Registry::instance().find("LevelEditor")->find_op(op);
    b.arg = std::move(arg);
    b.description = editor.object().path() + " LevelEditor." + op;
    return b;
}

Button* panel_button(World& w, LevelEditor& editor, const std::string& name, SceneObject* parent,
                     const UiPlace& p, const std::string& text, const char* op, Value arg) {
    SceneObject* o = ui_object(w, name, parent, p);
    auto* img = o->add_component<Image>();
    img->color = kButtonColor;
    img->corner_radius = 10;
    auto* b = o->add_component<Button>();
    b->on_click.push_back(bind(editor, op, std::move(arg)));
    // `refresh_panel` finds this child by the name "Label" to rewrite its text.
    ui_label(w, "Label", o, ui_stretched(), text, 26);
    return b;
}

OnScreenStick* stick(World& w, const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 position) {
    SceneObject* base = ui_object(w, name, parent, {anchor, anchor, anchor, position, Vec2(220)});
    auto* img = base->add_component<Image>();
    img->color = Color{1, 1, 1, 0.12f};
    // Corner radii of half the size, 110 of 220 here and 45 of 90 for the knob, turn the squares
    // into discs.
    img->corner_radius = 110;
    SceneObject* knob = ui_object(w, "Knob", base, {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(90)});
    auto* k = knob->add_component<Image>();
    k->color = Color{1, 1, 1, 0.3f};
    k->corner_radius = 45;
    // Keeps the knob from taking the touch meant for the base below it, which carries the stick
    // component.
    k->raycast_target = false;
    auto* s = base->add_component<OnScreenStick>();
    s->knob = knob->get_component<RectTransform>();
    return s;
}

}  // namespace

void LevelEditor::register_type(Registry& r) {
    // The names given here are the ones `build_rig` passes to `bind`, so the two have to change
    // together.
    r.component<LevelEditor>("LevelEditor")
        .op("choose_style", &LevelEditor::choose_style)
        .op("save_scene", &LevelEditor::save_scene);
}

LevelEditor* LevelEditor::of(World& world) { return world.find_component<LevelEditor>(); }

LevelEditor& LevelEditor::open(World& world, const std::string& name) {
    // One editor per world. The check comes before anything is created, so a refused call changes
    // nothing.
    if (of(world)) throw LoadError("a level is already open for building");
    // The name must be a single file name directly under scenes/. A name with a slash or ".." is
    // not resolved at all and ends in the same error as a missing scene.
    const bool ok =
        !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
    const std::string file = ok ? world.assets().resolve("scenes/" + name + ".json") : std::string();
    if (file.empty()) throw LoadError("no scene named '" + name + "' (scenes/" + name + ".json)");
    // The editor first, among the objects kept across loads, so it runs as usual.
    SceneObject* root = world.create_object("LevelEditor");
    world.keep_across_loads(*root);
    LevelEditor& editor = *root->add_component<LevelEditor>();
    editor.scene_ = name;
    editor.file_ = file;
    editor.build_rig();
    // Has to be on before the load, as it governs how the scene's components come up.
    world.set_edit_loads(true);
    try {
        world.load_scene_now(name);
    } catch (...) {
        // Undoes both steps on failure: later loads run normally again, and with the root gone
        // `of` finds no editor, so `open` can be tried again.
        world.set_edit_loads(false);
        world.destroy_now(root);
        throw;
    }
    world.time().set_scale(0);  // the game's clock stands: no physics step, no wait falls due
    if (auto* render = world.system<RenderSystem>()) {
        render->set_view_camera(editor.camera_.get());
        render->set_editor_drawing(true);
    }
    // Taken right after the load, so that what the file holds counts as unchanged. The panel is
    // filled last, when there is a scene to show.
    editor.snapshot();
    editor.refresh_panel();
    return editor;
}

void LevelEditor::build_rig() {
    World& w = world();
    SceneObject* cam = w.create_object("Camera", &object());
    cam->set_position(Vec3(0, 12, -18));
    cam->set_euler_angles(Vec3(20, 0, 0));
    auto* c = cam->add_component<Camera>();
    c->far_plane = 800;
    camera_ = c;
    // A work light along the view, so night levels can be built.
    auto* light = cam->add_component<Light>();
    light->kind = LightKind::Directional;
    light->intensity = 0.9f;

    SceneObject* panel = ui_canvas(w, "Panel", &object(), kPanelOrder, true);
    const Vec2 top_left(0, 1);
    title_ = ui_label(w, "Title", panel, {top_left, top_left, top_left, Vec2(20, -14), Vec2(520, 40)},
                      "Click a wall to select it", 26);
    title_->alignment = TextAlign::Left;
    // All rows are made once and hidden, and `refresh_panel` shows as many as the selection needs.
    // Rows are 52 apart and 46 high, so row 2 sits at -168 with a gap of 6 between neighbours. The
    // bound argument is the row number, which is also the choice's index.
    for (int i = 0; i < kMaxChoices; ++i) {
        Button* b = panel_button(w, *this, "Style" + std::to_string(i), panel,
                                 {top_left, top_left, top_left, Vec2(20, -64 - 52.0f * i), Vec2(300, 46)}, "",
                                 "choose_style", Value(i));
        b->object().set_active(false);
        choice_buttons_.emplace_back(b);
    }
    const Vec2 top_right(1, 1);
    panel_button(w, *this, "Save", panel, {top_right, top_right, top_right, Vec2(-20, -14), Vec2(200, 56)},
                 "Save (Ctrl+S)", "save_scene", Value());
    status_ = ui_label(w, "Status", panel, {top_right, top_right, top_right, Vec2(-20, -80), Vec2(700, 36)},
                       "", 22);
    status_->alignment = TextAlign::Right;
    // Right of the style list, so the list stays pressable.
    // Shown from the first touch on: a mouse and keyboard need none.
    move_stick_ = stick(w, "MoveStick", panel, Vec2(0, 0), Vec2(470, 150));
    look_stick_ = stick(w, "LookStick", panel, Vec2(1, 0), Vec2(-170, 150));
    move_stick_->object().set_active(false);
    look_stick_->object().set_active(false);
}

void LevelEditor::snapshot() {
    // Cleared first, so paths that no longer exist leave no entry behind. Entries are keyed by
    // path alone, which is why `choose` refuses objects that share one.
    saved_active_.clear();
    saved_choice_.clear();
    each_scene_object(world(), [&](SceneObject& o) {
        saved_active_[o.path()] = o.active_self();
        for (const auto& c : o.components())
            if (EditorStyles* s = styles_of(c.get())) saved_choice_[o.path()] = s->editor_choice();
    });
}

// Uses the same tests as `save`. An object whose flag and choice both differ counts twice, and one
// whose path is not in the snapshot is not counted.
size_t LevelEditor::unsaved_changes() const {
    size_t n = 0;
    each_scene_object(world(), [&](SceneObject& o) {
        const auto a = saved_active_.find(o.path());
        if (a != saved_active_.end() && a->second != o.active_self()) ++n;
        for (const auto& c : o.components()) {
            const auto s = saved_choice_.find(o.path());
            if (EditorStyles* st = styles_of(c.get());
                st && s != saved_choice_.end() && s->second != st->editor_choice())
                ++n;
        }
    });
    return n;
}

EditorStyles* LevelEditor::selected_styles() const { return styles_of(selected_.get()); }

SceneObject* LevelEditor::selected_object() const { return selected_ ? &selected_->object() : nullptr; }

std::vector<std::string> LevelEditor::choices() const {
    EditorStyles* s = selected_styles();
    return s ? s->editor_choices() : std::vector<std::string>();
}

int LevelEditor::choice() const {
    EditorStyles* s = selected_styles();
    // -1 equals no row number, so `refresh_panel` marks no button.
    return s ? s->editor_choice() : -1;
}

// Takes the first restylable component of the object. On an error the earlier selection stays.
// Unlike `select_at`, it does not ask whether the object is active or the component enabled.
std::string LevelEditor::select(const std::string& path) {
    SceneObject* o = world().find_path(path);
    if (!o) return "no object at '" + path + "'";
    for (const auto& c : o->components()) {
        if (styles_of(c.get())) {
            selected_ = c.get();
            refresh_panel();
            return "";
        }
    }
    return path + " has nothing to restyle";
}

bool LevelEditor::select_at(Vec2 screen) {
    Camera* cam = camera_.get();
    if (!cam) return false;
    // At least 1, so that a window of zero size does not lead to a division by zero.
    const float w = static_cast<float>(std::max(world().app().screen_width, 1));
    const float h = static_cast<float>(std::max(world().app().screen_height, 1));
    const Mat4 inv = glm::inverse(cam->projection(w / h) * cam->view());
    // Maps pixels to -1..1: x = 480 in a width of 1920 gives -0.5. Screen y already grows upwards,
    // so it is not flipped.
    const Vec2 ndc(2 * screen.x / w - 1, 2 * screen.y / h - 1);
    // Takes the pixel at two depths back to world space. Dividing by w undoes the perspective, and
    // the ray runs from the first point towards the second.
    const Vec4 near = inv * Vec4(ndc, -1, 1), far = inv * Vec4(ndc, 1, 1);
    const Vec3 origin = Vec3(near) / near.w;
    const Vec3 dir = glm::normalize(Vec3(far) / far.w - origin);
    Component* best = nullptr;
    float best_t = 1e30f;
    each_scene_object(world(), [&](SceneObject& o) {
        if (!o.active_in_hierarchy()) return;
        for (const auto& c : o.components()) {
            EditorStyles* s = styles_of(c.get());
            if (!s || !c->enabled()) continue;
            // The strict comparison keeps the first box visited when two are hit at the same
            // distance, so a parent wins over its child.
            if (auto t = ray_box(origin, dir, s->editor_box()); t && *t < best_t) {
                best_t = *t;
                best = c.get();
            }
        }
    });
    // A click on nothing keeps the present selection.
    if (!best) return false;
    selected_ = best;
    refresh_panel();
    return true;
}

std::string LevelEditor::choose(int index) {
    EditorStyles* s = selected_styles();
    if (!s) return "nothing selected";
    // The file and the snapshot name objects by path: two at one path cannot be told apart.
    const std::string root = selected_->object().path();
    // Counts the paths of the whole scene, then looks only at the selected object and those below
    // it, whose flags a choice may change. The added slash keeps /Wall2 from counting as a child
    // of /Wall.
    std::map<std::string, int> at_path;
    each_scene_object(world(), [&](SceneObject& o) { ++at_path[o.path()]; });
    for (const auto& [path, n] : at_path)
        if (n > 1 && (path == root || path.rfind(root + "/", 0) == 0))
            return std::to_string(n) + " objects are at " + path + ": rename one to restyle " + root;
    const int count = static_cast<int>(s->editor_choices().size());
    // The range check comes first because `editor_choose` takes a 0-based index of an existing
    // choice. The console can reach indices past the panel's last row.
    if (index < 0 || index >= count)
        return "no style " + std::to_string(index) + " (the selection has " + std::to_string(count) + ")";
    // Alters the live scene only. The panel is redrawn to move the highlight, and the file waits
    // for `save`.
    s->editor_choose(index);
    refresh_panel();
    return "";
}

std::string LevelEditor::save() {
    // Another scene loaded since (the console's `load`): its objects are not this file's.
    if (world().active_scene_name() != scene_)
        return "the scene open now is '" + world().active_scene_name() + "', not '" + scene_ +
               "': nothing saved";
    std::vector<SceneChange> changes;
    each_scene_object(world(), [&](SceneObject& o) {
        // A change of active flag leaves the second and third fields empty, where a change of
        // choice gives the component's type name and the field that holds it.
        const auto a = saved_active_.find(o.path());
        if (a != saved_active_.end() && a->second != o.active_self())
            changes.push_back({o.path(), "", "", Json(o.active_self())});
        const auto was = saved_choice_.find(o.path());
        for (const auto& c : o.components()) {
            EditorStyles* s = styles_of(c.get());
            if (!s || was == saved_choice_.end() || was->second == s->editor_choice()) continue;
            changes.push_back({o.path(), c->type_info()->name, s->choice_field(), Json(s->editor_choice())});
        }
    });
    // With no differences the file is neither read nor written, and the call counts as a success.
    if (changes.empty()) {
        set_status("Nothing to save");
        return "";
    }
    try {
        // Read afresh on each save, so the changes are applied to the file as it stands now and
        // not as it was when opened.
        const auto text = read_text_file(file_);
        if (!text) return file_ + ": cannot read";
        const std::string edited = apply_scene_changes(*text, file_, changes, world().prefabs());
        std::string error = write_scene_file(world().files(), file_, edited);
        if (!error.empty()) {
            set_status("Not saved");
            return error;
        }
    } catch (const LoadError& e) {
        set_status("Not saved");
        return e.what();
    }
    // Reached only after a successful write. After a failure the old snapshot stays, so the same
    // changes still count as unsaved and the next save tries them again.
    snapshot();
    set_status("Saved " + std::to_string(changes.size()) + " change(s) to " + file_);
    return "";
}

// A button has no use for a returned reason, so it goes to the status line.
void LevelEditor::choose_style(int index) {
    const std::string error = choose(index);
    if (!error.empty()) set_status(error);
}

// The reason takes the place of the short "Not saved" that `save` may have put in the status line,
// and goes to the log as well.
void LevelEditor::save_scene() {
    const std::string error = save();
    if (!error.empty()) {
        log("save: " + error);
        set_status(error);
    }
}

void LevelEditor::set_status(const std::string& text) {
    if (Text* t = status_.get()) t->text = text;
}

void LevelEditor::refresh_panel() {
    SceneObject* sel = selected_object();
    if (Text* t = title_.get()) t->text = sel ? sel->path() : "Click a wall to select it";
    const std::vector<std::string> names = choices();
    const int chosen = choice();
    for (int i = 0; i < kMaxChoices; ++i) {
        // Relies on `build_rig` having added exactly `kMaxChoices` entries.
        Button* b = choice_buttons_[static_cast<size_t>(i)].get();
        if (!b) continue;
        const bool shown = i < static_cast<int>(names.size());
        b->object().set_active(shown);
        // A hidden row keeps its old label and colour; both are set again before it is next seen.
        if (!shown) continue;
        const std::string& n = names[static_cast<size_t>(i)];
        // The number shown is the 0-based index, the same one that `edit style N` takes.
        if (SceneObject* label = b->object().find_descendant_path("Label"))
            label->get_component<Text>()->text = std::to_string(i) + "  " + (n.empty() ? "(no name)" : n);
        b->object().get_component<Image>()->color = i == chosen ? kChosenColor : kButtonColor;
    }
}

void LevelEditor::fly(float dt) {
    auto* in_sys = world().system<InputSystem>();
    Camera* cam = camera_.get();
    if (!in_sys || !cam) return;
    const Input& in = in_sys->input();
    // While Ctrl is held the movement keys are ignored, so Ctrl+S does not also fly the camera
    // backwards. The sticks still work.
    const bool ctrl = in.key_held("left ctrl") || in.key_held("right ctrl");
    Vec2 look(0);
    // The mouse delta is already a distance for this frame, so it is not multiplied by dt: 50
    // pixels turn 10 degrees. The stick gives a rate, so it is: full tilt for half a second turns
    // 45 degrees.
    if (in.mouse_button_held(1)) look += in.mouse_delta() * kLookPerPixel;
    if (OnScreenStick* s = look_stick_.get()) look += s->value() * kStickLookRate * dt;
    SceneObject& o = cam->object();
    if (look != Vec2(0)) {
        // From the camera's own angles, so a turn given from elsewhere (a script) is kept.
        const Vec3 e = o.euler_angles();
        // The limit of 89 degrees stops the view short of straight up or down, where turning
        // sideways would only spin the picture. Roll is set to 0.
        const float pitch = std::clamp(delta_angle(0, e.x) - look.y, -89.0f, 89.0f);
        o.set_euler_angles(Vec3(pitch, wrap_angle_360(e.y + look.x), 0));
    }
    Vec3 move(0);
    if (!ctrl) {
        move.x += (in.key_held("d") ? 1.0f : 0.0f) - (in.key_held("a") ? 1.0f : 0.0f);
        move.z += (in.key_held("w") ? 1.0f : 0.0f) - (in.key_held("s") ? 1.0f : 0.0f);
        move.y += (in.key_held("e") ? 1.0f : 0.0f) - (in.key_held("q") ? 1.0f : 0.0f);
    }
    // Stick and keys add up, and the sum is not normalized, so W and D together move about 1.4
    // times as fast as one alone.
    if (OnScreenStick* s = move_stick_.get()) {
        move.x += s->value().x;
        move.z += s->value().y;
    }
    const float speed = kFlySpeed * (in.key_held("left shift") || in.key_held("right shift") ? 4.0f : 1.0f);
    // Sideways and forward follow the camera's own axes, while Q and E move along `kUp` whatever
    // the tilt. Half a second of W covers 3 units, or 12 with Shift.
    o.set_position(o.position() + (o.right() * move.x + o.forward() * move.z + kUp * move.y) * speed * dt);
}

void LevelEditor::on_update() {
    // `open` sets the clock's scale to 0, so a scaled delta would be 0 and the camera would stand
    // still.
    const float dt = time().unscaled_delta();
    fly(dt);
    auto* in_sys = world().system<InputSystem>();
    if (!in_sys) return;
    const Input& in = in_sys->input();
    // Held for Ctrl but pressed for S, so one stroke saves once and not on each frame it lasts.
    if ((in.key_held("left ctrl") || in.key_held("right ctrl")) && in.key_pressed("s")) save_scene();
    // A click, or a tap, that lands on no control selects what lies under it.
    const auto* ui = world().system<UiSystem>();
    // A point over a panel control belongs to that control; without this test, pressing a style
    // button could also select the wall behind it.
    auto pick = [&](Vec2 p) {
        if (!ui || !ui->raycast(p)) select_at(p);
    };
    if (in.mouse_button_pressed(0)) pick(in.mouse_position());
    // Only the start of a touch picks, so dragging a finger does not keep changing the selection.
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) pick(t.position);
    // The sticks come on after the picks above, so the first touch is tested against the panel
    // without them. Nothing here hides them again.
    if (in.touch_count() > 0)
        for (const Ref<OnScreenStick>& st : {move_stick_, look_stick_})
            if (st && !st->object().active_self()) st->object().set_active(true);
}

// ---------------------------------------------------------------- console

namespace {

// Each form is matched with its exact number of arguments, so a missing or extra one falls through
// to the usage text, as an empty command does.
ConsoleResult edit_command(World& w, const Console::Args& args) {
    LevelEditor* editor = LevelEditor::of(w);
    if (!editor) return ConsoleResult::failure("no level open for building (start with --edit SCENE)");
    const std::string what = args.empty() ? "" : args[0];
    // Turns the editor's convention, an empty string for success, into a console result.
    auto done = [](const std::string& error) {
        return error.empty() ? ConsoleResult::success() : ConsoleResult::failure(error);
    };
    if (what == "select" && args.size() == 2) return done(editor->select(args[1]));
    if (what == "style" && args.size() == 2) {
        // Parsed as an Int, which is what lets `std::get<int>` below read the value. Text that is
        // no number is refused before `choose` runs.
        Value v;
        if (!parse_value(args[1], ArgKind::Int, v))
            return ConsoleResult::failure("edit style needs a number");
        return done(editor->choose(std::get<int>(v)));
    }
    if (what == "save" && args.size() == 1) return done(editor->save());
    if (what == "styles" && args.size() == 1) {
        std::string s = "[";
        const auto names = editor->choices();
        for (size_t i = 0; i < names.size(); ++i) s += (i ? ", " : "") + names[i];
        return ConsoleResult::success(s + "]");
    }
    if (what == "selected" && args.size() == 1) {
        SceneObject* o = editor->selected_object();
        // Prints the path and the current choice's index, or null when nothing is selected.
        return ConsoleResult::success(o ? o->path() + " " + std::to_string(editor->choice()) : "null");
    }
    return ConsoleResult::failure(
        "usage: edit select PATH | edit style N | edit save | edit styles | edit selected");
}

}  // namespace

// Must run before `LevelEditor::open`, whose buttons look up their operations in the registry. The
// command is handed over as a callback that adds it to the console it is given.
void register_editor_types(Registry& r) {
    LevelEditor::register_type(r);
    Console::add_extension([](Console& c) { c.add("edit", edit_command); });
}

}  // namespace horda
