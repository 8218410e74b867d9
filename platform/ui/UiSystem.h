#pragma once
// The UI toolkit's frame work: layout of every canvas, pointer dispatch, the focus that
// keys and gamepads move (FocusScope.h) and the draw list for the renderer. Each root
// canvas keeps its walk of its tree (the layout steps parents first, its graphics and
// buttons in draw order, its focus scopes and steppers), made again only when the world's
// hierarchy or an object's components changed (World::structure_version), so a frame
// looks at no component it does not draw or lay out.
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/input/InputDevice.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiNavigationInput.h"

namespace horda {

class Button;
class Canvas;
class Component;
class FocusScope;
class FocusStepper;
class Graphic;
class Input;
class InputVisibility;
class RectTransform;
class SceneObject;
class Slider;

class UiSystem : public System {
public:
    // Raw pointer input, screen pixels with the origin bottom-left (mouse buttons
    // negative, fingers their id). Queued and dispatched at the start of the next frame.
    void pointer_down(int pointer_id, Vec2 screen);
    void pointer_move(int pointer_id, Vec2 screen);
    void pointer_up(int pointer_id, Vec2 screen);
    // The frame's input, as the input system has just read it (its pointer forwarder, set
    // by the runtime): the input in use, the focus's navigation commands from the keys and
    // the gamepad (UiNavigationInput), then the pointer presses, drags and releases in order.
    void take_input(World& world, const Input& in);

    void begin_frame(World& world) override;  // layout, then the queued pointer events
    void late_update(World& world) override;  // layout and the draw list
    void scene_loaded(World& world, Scene& scene, const Json& settings) override;
    void scene_unloading(World& world, Scene& scene) override;
    void app_paused(World& world, bool paused) override;

    // What the renderer draws over the 3D view this frame.
    const DrawList2D& draw_list() const { return draw_list_; }

    // Pixels a pointer moves from where it went down before its drag begins.
    float drag_threshold = 10;

    // Lays out every canvas now (also done at every frame).
    void layout(World& world) const;
    // Fills `list` with every visible element in draw order.
    void build_draw_list(World& world, DrawList2D& list) const;
    // The top-most pointer-catching graphic under the screen point, or null.
    Graphic* raycast(Vec2 screen) const;
    // The object whose handlers a press on that point reaches, or null.
    SceneObject* pointer_target(Vec2 screen) const;
    // Root canvases in draw order.
    std::vector<Canvas*> root_canvases() const;
    bool pointer_is_down(int pointer_id) const { return pointers_.count(pointer_id) != 0; }
    // Where a pointer's latest press (dispatched this frame or earlier, kept after its
    // release) landed: on a pointer-catching UI element or not, and that element's object.
    struct PressHit {
        bool on_ui = false;
        Ref<SceneObject> object;  // the hit graphic's object
    };
    PressHit press_hit(int pointer_id) const;
    // Canvases announce themselves when created, so a frame never scans every component.
    void add_canvas(Canvas& canvas);

    // ---- The input in use ----
    // Set by the input every frame before the UI's (InputVisibility shows by it; the focus
    // shows while it is Keyboard or Gamepad).
    void set_input_device(InputDevice device) { device_ = device; }
    InputDevice input_device() const { return device_; }
    // Hidden by an InputVisibility (the object or one above it), as of the last layout.
    bool hidden_by_input(const SceneObject& object) const;

    // ---- Focus ----
    // Keys and gamepad: queued and handled in the next begin_frame, after the pointers.
    // Up, Down, Left and Right move the focus between the current scope's stops (through
    // FocusLinks where a stop has them, else by their rectangles; a FocusStepper takes Left
    // and Right itself), Next and Previous in reading order (wrapping), Submit clicks.
    void navigate(UiNavigation n) { navigation_.push_back(n); }
    // The focused stop (a button's or a FocusStepper's object), or null: none while no
    // scope is shown (play) or the current one has no stop.
    SceneObject* focused() const;
    // The focus is drawn: there is one and the input in use is Keyboard or Gamepad.
    bool focus_shown() const;
    // Puts the focus on `stop` once it is a stop of the current scope, at the latest in
    // the next frame (a panel that opens on a page of its own says where to start).
    void request_focus(SceneObject& stop);
    // Keys and gamepad leave the focus alone this frame and the next (a page that waits
    // for a control to bind takes the press itself).
    void hold_navigation(long long frame) { held_until_ = frame + 1; }
    // The focus outline's colour.
    Color focus_color{1.0f, 0.8f, 0.25f, 1};

private:
    enum class EventKind { Down, Move, Up };
    struct QueuedEvent {
        EventKind kind;
        int pointer_id;
        Vec2 position;
    };
    struct PointerState {
        Ref<SceneObject> pressed;  // the object whose handlers got the down
        Vec2 press_position{0};
        Vec2 last_position{0};
        bool dragging = false;
    };
    enum class Delivery { Visible, Balanced };

    void dispatch(World& world, const QueuedEvent& e);
    void handle_down(World& world, int id, Vec2 p);
    void handle_move(World& world, int id, Vec2 p);
    // `may_click` false: the press is abandoned (app paused, a stale press), never a click.
    void handle_up(World& world, int id, Vec2 p, bool may_click = true);
    // Calls `f` on every pointer handler of `obj`. Visible: only handlers active and
    // enabled; Balanced: any live one (the up and end of drag of an earlier down).
    template <class F>
    void deliver(World& world, SceneObject* obj, Delivery when, F&& f) const;

    // One root canvas's tree, walked once: `steps` in layout order (parents first), each
    // laying out its object in the rectangle of step `parent` (-1: the canvas's own);
    // the sliders fill before their object's children lay out.
    struct LayoutStep {
        SceneObject* object;
        RectTransform* rect;  // null: a plain object, laid out as its parent's rectangle
        int parent;
        Slider* slider;  // the first slider on the object, or null
    };
    struct CanvasWalk {
        std::vector<LayoutStep> steps;
        std::vector<UiRect> rects;       // per step, this layout's
        std::vector<Graphic*> graphics;  // draw order
        std::vector<int> graphic_steps;  // the step of each graphic
        std::vector<Button*> buttons;
        std::vector<char> hidden;  // per step, by an InputVisibility (as of the last layout)
        bool any_hidden = false;
        std::vector<std::pair<InputVisibility*, int>> visibilities;
        std::vector<std::pair<FocusScope*, int>> scopes;  // tree order
        std::vector<int> scope_of;    // per step: the step of the nearest scope at or above it, or -1
        std::vector<int> focusables;  // steps with a Button or a FocusStepper
        std::unordered_map<const SceneObject*, int> step_of;
    };
    const CanvasWalk& walk_of(const Canvas& canvas) const;
    mutable std::map<const Canvas*, CanvasWalk> walks_;
    mutable unsigned long long walked_version_ = ~0ull;
    // Marks what the InputVisibility components hide (every canvas's, as one set).
    void apply_visibility(const std::vector<Canvas*>& canvases) const;
    void mark_hidden(CanvasWalk& walk) const;
    mutable std::set<const SceneObject*> hidden_objects_;

    // One place the focus may rest: a button, or a stepper with its buttons.
    struct Stop {
        Ref<SceneObject> object;
        Ref<Button> button;         // a plain button's
        Ref<FocusStepper> stepper;  // or a stepper's
        UiRect rect;                // screen pixels, as of the last layout
    };
    // Finds the current scope and its stops, and keeps the focus on one of them.
    void refresh_focus(World& world);
    void collect_stops(const CanvasWalk& walk, int scope_step);
    int stop_index(const SceneObject* object) const;
    SceneObject* first_stop(const FocusScope& scope) const;
    void set_focus(int stop);
    void act(World& world, UiNavigation n);
    // A pointer clicked `object`: the focus follows it when it is (or belongs to) a stop.
    void focus_clicked(const SceneObject* object);
    void draw_focus(DrawList2D& list, int screen_height, const Canvas& canvas) const;

    InputDevice device_ = InputDevice::Touch;
    std::vector<UiNavigation> navigation_;
    UiNavigationInput navigation_input_;
    long long held_until_ = -1;
    Ref<FocusScope> scope_;
    Ref<Canvas> scope_canvas_;
    std::vector<Ref<FocusScope>> shown_scopes_;  // as of the last refresh
    std::vector<Stop> stops_;                    // the current scope's
    Ref<SceneObject> focused_;
    UiRect focused_rect_;
    bool has_focused_rect_ = false;
    std::vector<std::pair<Ref<FocusScope>, Ref<SceneObject>>> remembered_;  // each scope's last focus
    Ref<SceneObject> requested_;
    long long requested_frame_ = -1;

    std::vector<Ref<Canvas>> canvases_;  // creation order
    std::vector<QueuedEvent> queue_;
    std::map<int, PointerState> pointers_;
    std::map<int, PressHit> press_hits_;
    DrawList2D draw_list_;
};

}  // namespace horda
