#pragma once
// The UI toolkit's frame work: layout of every canvas, pointer dispatch and the
// draw list for the renderer. Each root canvas keeps its walk of its tree (the layout
// steps parents first, its graphics and buttons in draw order), made again only when the
// world's hierarchy or an object's components changed (World::structure_version), so a
// frame looks at no component it does not draw or lay out.
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/PointerHandler.h"

namespace horda {

class Button;
class Canvas;
class Component;
class Graphic;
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
        Slider* slider;       // the first slider on the object, or null
    };
    struct CanvasWalk {
        std::vector<LayoutStep> steps;
        std::vector<UiRect> rects;  // per step, this layout's
        std::vector<Graphic*> graphics;  // draw order
        std::vector<Button*> buttons;
    };
    const CanvasWalk& walk_of(const Canvas& canvas) const;
    mutable std::map<const Canvas*, CanvasWalk> walks_;
    mutable unsigned long long walked_version_ = ~0ull;

    std::vector<Ref<Canvas>> canvases_;  // creation order
    std::vector<QueuedEvent> queue_;
    std::map<int, PointerState> pointers_;
    std::map<int, PressHit> press_hits_;
    DrawList2D draw_list_;
};

}  // namespace horda
