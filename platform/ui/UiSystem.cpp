#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace horda {

namespace {

bool usable(const Component& c) { return !c.inert() && !c.pending_destroy() && c.is_active_and_enabled(); }

// Shown this frame: active with every ancestor and not going away.
bool shown(const SceneObject& o) { return o.active_in_hierarchy() && !o.pending_destroy(); }

bool has_usable_handler(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (dynamic_cast<PointerHandler*>(c.get()) && usable(*c)) return true;
    }
    return false;
}

}  // namespace

// ---- Input ----

void UiSystem::pointer_down(int pointer_id, Vec2 screen) {
    queue_.push_back({EventKind::Down, pointer_id, screen});
}
void UiSystem::pointer_move(int pointer_id, Vec2 screen) {
    queue_.push_back({EventKind::Move, pointer_id, screen});
}
void UiSystem::pointer_up(int pointer_id, Vec2 screen) {
    queue_.push_back({EventKind::Up, pointer_id, screen});
}

// ---- Frame ----

void UiSystem::begin_frame(World& world) {
    layout(world);
    // Events that handlers cause (none today) wait for the next frame.
    std::vector<QueuedEvent> events;
    events.swap(queue_);
    for (const QueuedEvent& e : events) dispatch(world, e);
}

void UiSystem::late_update(World& world) {
    layout(world);
    draw_list_.clear();
    build_draw_list(world, draw_list_);
}

void UiSystem::scene_loaded(World& world, Scene&, const Json&) {
    // Before the first frame's start steps, so they read laid-out positions.
    layout(world);
}

void UiSystem::scene_unloading(World&, Scene&) {
    pointers_.clear();
    press_hits_.clear();
}

UiSystem::PressHit UiSystem::press_hit(int pointer_id) const {
    const auto it = press_hits_.find(pointer_id);
    return it == press_hits_.end() ? PressHit{} : it->second;
}

void UiSystem::app_paused(World& world, bool paused) {
    if (!paused) return;
    // Fingers lifted while the app was away never report it: end every press now,
    // so sticks and held buttons let go.
    std::vector<int> ids;
    for (const auto& [id, state] : pointers_) ids.push_back(id);
    for (int id : ids) handle_up(world, id, pointers_[id].last_position, false);
}

void UiSystem::add_canvas(Canvas& canvas) {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> UiSystem::root_canvases() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* canvas = ref.get();
        if (canvas && !canvas->pending_destroy() && !canvas->inert() && canvas->is_root())
            out.push_back(canvas);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
    return out;
}

const UiSystem::CanvasWalk& UiSystem::walk_of(const Canvas& canvas) const {
    const unsigned long long version = canvas.world().structure_version();
    if (version != walked_version_) {
        walks_.clear();
        walked_version_ = version;
    }
    auto [it, added] = walks_.try_emplace(&canvas);
    CanvasWalk& walk = it->second;
    if (!added) return walk;
    // Every object of the tree, shown or not (a hidden panel keeps its layout), parents
    // before children, siblings and components in order.
    auto visit = [&](auto& self, SceneObject& o, int parent) -> void {
        const int step = static_cast<int>(walk.steps.size());
        LayoutStep s{&o, parent < 0 ? nullptr : o.get_component<RectTransform>(), parent, nullptr};
        for (const auto& c : o.components()) {
            if (!s.slider) s.slider = dynamic_cast<Slider*>(c.get());
            if (auto* b = dynamic_cast<Button*>(c.get())) walk.buttons.push_back(b);
            if (auto* g = dynamic_cast<Graphic*>(c.get())) walk.graphics.push_back(g);
        }
        walk.steps.push_back(s);
        for (const auto& child : o.children()) self(self, *child, step);
    };
    visit(visit, canvas.object(), -1);
    walk.rects.resize(walk.steps.size());
    return walk;
}

void UiSystem::layout(World& world) const {
    for (Canvas* canvas : root_canvases()) {
        canvas->apply_screen(world.app());
        const CanvasWalk& walk = walk_of(*canvas);
        auto& rects = const_cast<std::vector<UiRect>&>(walk.rects);
        for (size_t i = 0; i < walk.steps.size(); ++i) {
            const LayoutStep& s = walk.steps[i];
            if (s.parent < 0) {
                rects[i] = canvas->rect();
            } else if (s.rect) {
                s.rect->apply_layout(rects[static_cast<size_t>(s.parent)]);
                rects[i] = s.rect->rect();
            } else {
                // A plain object in a UI keeps its transform; its children lay out in the
                // same rectangle seen from its origin.
                rects[i] = rects[static_cast<size_t>(s.parent)].translated(-Vec2(s.object->local_position()));
            }
            if (s.slider) s.slider->apply_fill();
        }
    }
}

void UiSystem::build_draw_list(World& world, DrawList2D& list) const {
    const int screen_height = world.app().screen_height;
    const std::vector<Canvas*> canvases = root_canvases();
    // Looks first: a button may tint a graphic drawn before it.
    for (Canvas* canvas : canvases) {
        if (!usable(*canvas)) continue;
        for (Button* b : walk_of(*canvas).buttons)
            if (!b->pending_destroy() && shown(b->object())) b->apply_look();
    }
    for (Canvas* canvas : canvases) {
        if (!usable(*canvas)) continue;
        for (Graphic* g : walk_of(*canvas).graphics)
            if (shown(g->object()) && usable(*g)) g->draw(list, screen_height);
    }
}

Graphic* UiSystem::raycast(Vec2 screen) const {
    Graphic* top = nullptr;  // the last hit in draw order is drawn on top
    for (Canvas* canvas : root_canvases()) {
        if (!usable(*canvas)) continue;
        for (Graphic* g : walk_of(*canvas).graphics) {
            if (!g->raycast_target || !shown(g->object()) || !usable(*g)) continue;
            const RectTransform* rt = g->rect_transform();
            if (rt && rectangle_contains_screen_point(*rt, screen)) top = g;
        }
    }
    return top;
}

SceneObject* UiSystem::pointer_target(Vec2 screen) const {
    Graphic* hit = raycast(screen);
    if (!hit) return nullptr;
    // The press reaches the nearest object, from the hit graphic up, that handles
    // pointers; a graphic with no handler above it just blocks what lies below.
    for (SceneObject* o = &hit->object(); o; o = o->parent()) {
        if (has_usable_handler(*o)) return o;
        if (Canvas* canvas = o->get_component<Canvas>(); canvas && canvas->is_root()) break;
    }
    return nullptr;
}

// ---- Dispatch ----

template <class F>
void UiSystem::deliver(World& world, SceneObject* obj, Delivery when, F&& f) const {
    if (!obj) return;
    // Refs first: a handler may destroy or add components while we go.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : obj->components()) {
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (!c || c->inert() || c->pending_destroy()) continue;
        if (when == Delivery::Visible && !c->is_active_and_enabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        world.guard(*c, false, [&] { f(*h); });
    }
}

void UiSystem::dispatch(World& world, const QueuedEvent& e) {
    switch (e.kind) {
        case EventKind::Down:
            handle_down(world, e.pointer_id, e.position);
            break;
        case EventKind::Move:
            handle_move(world, e.pointer_id, e.position);
            break;
        case EventKind::Up:
            handle_up(world, e.pointer_id, e.position);
            break;
    }
}

void UiSystem::handle_down(World& world, int id, Vec2 p) {
    if (auto it = pointers_.find(id); it != pointers_.end()) handle_up(world, id, it->second.last_position, false);
    SceneObject* target = pointer_target(p);
    Graphic* hit = raycast(p);
    press_hits_[id] = PressHit{hit != nullptr, hit ? &hit->object() : nullptr};
    PointerState& s = pointers_[id];
    s.pressed = target;
    s.press_position = s.last_position = p;
    const UiPointerEvent ev{p, id, Vec2(0), p};
    deliver(world, target, Delivery::Visible, [&](PointerHandler& h) { h.on_pointer_down(ev); });
}

void UiSystem::handle_move(World& world, int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // a mouse moving with no button held
    PointerState& s = it->second;
    const Vec2 delta = p - s.last_position;
    if (delta == Vec2(0)) return;
    s.last_position = p;
    SceneObject* target = s.pressed.get();
    if (!target) return;
    if (!s.dragging && glm::length(p - s.press_position) >= drag_threshold) s.dragging = true;
    if (!s.dragging) return;
    const UiPointerEvent ev{p, id, delta, s.press_position};
    deliver(world, target, Delivery::Visible, [&](PointerHandler& h) { h.on_drag(ev); });
}

void UiSystem::handle_up(World& world, int id, Vec2 p, bool may_click) {
    if (!pointers_.count(id)) return;
    handle_move(world, id, p);
    const PointerState s = pointers_[id];
    pointers_.erase(id);
    SceneObject* target = s.pressed.get();
    if (!target) return;
    const UiPointerEvent ev{p, id, Vec2(0), s.press_position};
    deliver(world, target, Delivery::Balanced, [&](PointerHandler& h) { h.on_pointer_up(ev); });
    if (s.dragging)
        deliver(world, s.pressed.get(), Delivery::Balanced, [&](PointerHandler& h) { h.on_end_drag(ev); });
    // A click needs the release over the object that was pressed.
    if (may_click && s.pressed && s.pressed->active_in_hierarchy() && pointer_target(p) == s.pressed.get())
        deliver(world, s.pressed.get(), Delivery::Visible,
                [&](PointerHandler& h) { h.on_pointer_click(ev); });
}

}  // namespace horda
