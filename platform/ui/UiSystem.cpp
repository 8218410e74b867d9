/*
 * Runs the UI of a world: it lays out canvases, passes pointer events to handlers, moves the focus
 * and fills the draw list. Pointer events queue up until begin_frame, which lays out first, then
 * dispatches them, then acts on navigation. late_update lays out again, refreshes the focus and
 * draws. Layout, drawing, hit tests and focus share a cached walk of each canvas, whose arrays are
 * indexed by step with parents before children. Presses and focus refer to objects through Refs,
 * since handlers may destroy them at any time.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <set>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusLinks.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/FocusStepper.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputVisibility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace horda {

namespace {

bool usable(const Component& c) { return !c.inert() && !c.pending_destroy() && c.is_active_and_enabled(); }

// Shown this frame: active with every ancestor and not going away.
bool shown(const SceneObject& o) { return o.active_in_hierarchy() && !o.pending_destroy(); }

// A handler that is not usable does not count, so pointer_target climbs past it to the next object
// up.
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

void UiSystem::take_input(World& world, const Input& in) {
    set_input_device(in.device());
    for (UiNavigation n : navigation_input_.update(in, world.time().unscaled_delta())) navigate(n);
    for (const PointerInput& e : in.pointer_events()) {
        switch (e.kind) {
            case PointerInput::Kind::Down: pointer_down(e.id, e.position); break;
            case PointerInput::Kind::Move: pointer_move(e.id, e.position); break;
            case PointerInput::Kind::Up: pointer_up(e.id, e.position); break;
        }
    }
}

// ---- Frame ----

void UiSystem::begin_frame(World& world) {
    // Hit tests read the rectangles and hidden marks that layout leaves behind, so it has to run
    // before the events.
    layout(world);
    // Events that handlers cause (none today) wait for the next frame.
    std::vector<QueuedEvent> events;
    events.swap(queue_);
    for (const QueuedEvent& e : events) dispatch(world, e);
    std::vector<UiNavigation> navigation;
    navigation.swap(navigation_);
    // Commands that come up to and including frame held_until_ are dropped, not postponed: they
    // have already been taken out of navigation_.
    if (world.time().frame() <= held_until_) navigation.clear();
    for (UiNavigation n : navigation) {
        refresh_focus(world);  // a click may have changed the panels
        act(world, n);
    }
}

void UiSystem::late_update(World& world) {
    // Handlers and game code may have changed the UI since begin_frame. The focus comes after this
    // because its stops copy the laid-out rectangles, and drawing comes last because the outline
    // uses those stops.
    layout(world);
    refresh_focus(world);
    draw_list_.clear();
    build_draw_list(world, draw_list_);
}

void UiSystem::scene_loaded(World& world, Scene&, const Json&) {
    // Before the first frame's start steps, so they read laid-out positions.
    layout(world);
}

void UiSystem::scene_unloading(World&, Scene&) {
    // Open presses are forgotten here with no up or end-drag call, unlike in app_paused.
    pointers_.clear();
    press_hits_.clear();
    stops_.clear();
    shown_scopes_.clear();
    remembered_.clear();
    navigation_.clear();
}

UiSystem::PressHit UiSystem::press_hit(int pointer_id) const {
    // handle_up leaves the entry in place, so this still answers after the release, until the next
    // press with the same id. An unknown id gives a default PressHit.
    const auto it = press_hits_.find(pointer_id);
    return it == press_hits_.end() ? PressHit{} : it->second;
}

void UiSystem::app_paused(World& world, bool paused) {
    if (!paused) return;
    // Fingers lifted while the app was away never report it: end every press now,
    // so sticks and held buttons let go.
    std::vector<int> ids;
    // The ids are copied because handle_up erases from pointers_, which would break a loop over
    // it. The false passed below keeps these releases from clicking.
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
    // Stable, so canvases of equal order keep the order they were added in: orders 0, 5, 0 come
    // out as first, third, second. Later ones draw on top and win hit tests.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
    return out;
}

const UiSystem::CanvasWalk& UiSystem::walk_of(const Canvas& canvas) const {
    // The walks hold raw pointers to objects and components, so a new structure version discards
    // all of them. Do not keep a returned reference across a change to the object tree.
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
        // The root step has parent -1 and no RectTransform, even if its object has one, because
        // layout gives it the canvas's own rectangle.
        LayoutStep s{&o, parent < 0 ? nullptr : o.get_component<RectTransform>(), parent, nullptr};
        // The step of the nearest FocusScope at or above the object, or -1. It starts as the
        // parent's and is replaced if this object carries a scope itself, so a nested scope takes
        // over its whole subtree.
        int scope = parent < 0 ? -1 : walk.scope_of[static_cast<size_t>(parent)];
        bool focusable = false;
        for (const auto& c : o.components()) {
            if (!s.slider) s.slider = dynamic_cast<Slider*>(c.get());
            if (auto* b = dynamic_cast<Button*>(c.get())) {
                walk.buttons.push_back(b);
                focusable = true;
            }
            if (auto* g = dynamic_cast<Graphic*>(c.get())) {
                walk.graphics.push_back(g);
                walk.graphic_steps.push_back(step);
            }
            if (auto* v = dynamic_cast<InputVisibility*>(c.get())) walk.visibilities.emplace_back(v, step);
            if (auto* f = dynamic_cast<FocusScope*>(c.get())) {
                walk.scopes.emplace_back(f, step);
                scope = step;
            }
            if (dynamic_cast<FocusStepper*>(c.get())) focusable = true;
        }
        walk.steps.push_back(s);
        walk.scope_of.push_back(scope);
        walk.step_of[&o] = step;
        if (focusable) walk.focusables.push_back(step);
        for (const auto& child : o.children()) self(self, *child, step);
    };
    visit(visit, canvas.object(), -1);
    walk.rects.resize(walk.steps.size());
    mark_hidden(walk);  // as of the last layout, until the next
    return walk;
}

void UiSystem::apply_visibility(const std::vector<Canvas*>& canvases) const {
    // Targets are gathered from all canvases before any walk is marked, because an InputVisibility
    // may hide objects in another canvas. With no targets listed it hides its own object.
    hidden_objects_.clear();
    for (Canvas* canvas : canvases) {
        for (const auto& [v, step] : walk_of(*canvas).visibilities) {
            if (!usable(*v) || v->shows(device_)) continue;
            if (v->targets.empty()) hidden_objects_.insert(&v->object());
            for (const Ref<SceneObject>& t : v->targets)
                if (t) hidden_objects_.insert(t.get());
        }
    }
    for (Canvas* canvas : canvases) mark_hidden(const_cast<CanvasWalk&>(walk_of(*canvas)));
}

void UiSystem::mark_hidden(CanvasWalk& walk) const {
    // Nothing hidden now nor at the last marking (a menu without InputVisibility): as it is.
    if (hidden_objects_.empty() && !walk.any_hidden && walk.hidden.size() == walk.steps.size()) return;
    walk.hidden.assign(walk.steps.size(), 0);
    walk.any_hidden = false;
    if (hidden_objects_.empty()) return;
    for (size_t i = 0; i < walk.steps.size(); ++i) {
        const int parent = walk.steps[i].parent;
        // A child takes over its parent's mark. One forward pass is enough because the parent's
        // entry is already final: if step 1 is hidden, its child at step 2 and that one's child at
        // step 3 follow.
        walk.hidden[i] = (parent >= 0 && walk.hidden[static_cast<size_t>(parent)]) ||
                         hidden_objects_.count(walk.steps[i].object) > 0;
        walk.any_hidden = walk.any_hidden || walk.hidden[i];
    }
}

bool UiSystem::hidden_by_input(const SceneObject& object) const {
    for (const auto& [canvas, walk] : walks_) {
        const auto it = walk.step_of.find(&object);
        // The first cached walk that knows the object decides; an object in no walk counts as not
        // hidden.
        if (it != walk.step_of.end()) return walk.hidden[static_cast<size_t>(it->second)] != 0;
    }
    return false;
}

void UiSystem::layout(World& world) const {
    const std::vector<Canvas*> canvases = root_canvases();
    for (Canvas* canvas : canvases) {
        canvas->apply_screen(world.app());
        const CanvasWalk& walk = walk_of(*canvas);
        auto& rects = const_cast<std::vector<UiRect>&>(walk.rects);
        // Parents come first in the steps, so the parent's rectangle is final by the time a child
        // reads it. Hidden and inactive objects are laid out too.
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
            // Runs after the slider's own rectangle is set and before the steps of its children,
            // so what it changes on them counts in this same pass.
            if (s.slider) s.slider->apply_fill();
        }
    }
    apply_visibility(canvases);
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
        const CanvasWalk& walk = walk_of(*canvas);
        for (size_t i = 0; i < walk.graphics.size(); ++i) {
            Graphic* g = walk.graphics[i];
            if (!walk.hidden[static_cast<size_t>(walk.graphic_steps[i])] && shown(g->object()) && usable(*g))
                g->draw(list, screen_height);
        }
        // Drawn inside the loop, so the outline lies over this canvas's graphics and under those
        // of later canvases.
        draw_focus(list, screen_height, *canvas);
    }
}

// Goes through the graphics in the order build_draw_list draws them, with the same tests for being
// visible, so what is hit matches what is seen. A change in one should be made in the other.
Graphic* UiSystem::raycast(Vec2 screen) const {
    Graphic* top = nullptr;  // the last hit in draw order is drawn on top
    for (Canvas* canvas : root_canvases()) {
        if (!usable(*canvas)) continue;
        const CanvasWalk& walk = walk_of(*canvas);
        for (size_t i = 0; i < walk.graphics.size(); ++i) {
            Graphic* g = walk.graphics[i];
            if (walk.hidden[static_cast<size_t>(walk.graphic_steps[i])]) continue;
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
        // Tested before the root check, so a handler on the root canvas itself still gets the
        // press, while nothing above the canvas does.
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
        // Balanced delivery skips this test: a handler disabled in the middle of a press still
        // hears the release and the end of the drag, and so is not left holding.
        if (when == Delivery::Visible && !c->is_active_and_enabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        world.guard(*c, false, [&] { f(*h); });
    }
}

void UiSystem::dispatch(World& world, const QueuedEvent& e) {
    switch (e.kind) {
        case EventKind::Down: handle_down(world, e.pointer_id, e.position); break;
        case EventKind::Move: handle_move(world, e.pointer_id, e.position); break;
        case EventKind::Up: handle_up(world, e.pointer_id, e.position); break;
    }
}

void UiSystem::handle_down(World& world, int id, Vec2 p) {
    // A second down with no up between them ends the old press first, without a click, so each
    // down a handler got is paired before the next.
    if (auto it = pointers_.find(id); it != pointers_.end())
        handle_up(world, id, it->second.last_position, false);
    SceneObject* target = pointer_target(p);
    Graphic* hit = raycast(p);
    // Recorded even when no handler takes the press, so a graphic that just blocks still shows up
    // in press_hit. It is stored before the handlers run, so they can already read it.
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
    // The delta runs from the last position, but the threshold is measured from the press, so slow
    // moves add up. With a threshold of 10, three moves of 4 in a line start the drag on the
    // third, at distance 12, and that call gets a delta of 4. Moves before that are not reported.
    // Once started, a drag lasts until the release, even back at the press point.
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
    // The release may be at a new place, so the last stretch is reported as a move before the
    // press ends.
    handle_move(world, id, p);
    // The state is copied and erased before any handler runs, so a handler that leads back here
    // finds the press already gone. Handlers hear up, then end of drag, then click, and the
    // pressed object is read again through its Ref each time because an earlier call may have
    // destroyed it.
    const PointerState s = pointers_[id];
    pointers_.erase(id);
    SceneObject* target = s.pressed.get();
    if (!target) return;
    const UiPointerEvent ev{p, id, Vec2(0), s.press_position};
    deliver(world, target, Delivery::Balanced, [&](PointerHandler& h) { h.on_pointer_up(ev); });
    if (s.dragging)
        deliver(world, s.pressed.get(), Delivery::Balanced, [&](PointerHandler& h) { h.on_end_drag(ev); });
    // A click needs the release over the object that was pressed.
    if (may_click && s.pressed && s.pressed->active_in_hierarchy() && pointer_target(p) == s.pressed.get()) {
        // Before the handlers, because a click may close or open panels, and the scope being left
        // should remember this stop.
        focus_clicked(s.pressed.get());
        deliver(world, s.pressed.get(), Delivery::Visible,
                [&](PointerHandler& h) { h.on_pointer_click(ev); });
    }
}

// ---- Focus ----

namespace {

bool stop_button_usable(const Button* b) {
    return b && !b->pending_destroy() && b->can_click() && shown(b->object());
}

UiRect rect_of(const SceneObject& o) {
    const RectTransform* rt = o.get_component<RectTransform>();
    return rt ? rt->world_rect() : UiRect{};
}

UiRect joined(const UiRect& a, const UiRect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

SceneObject* UiSystem::focused() const { return focused_.get(); }

bool UiSystem::focus_shown() const {
    // The focus is kept up to date on every device, but it is displayed just for these two, so it
    // is already in place when the player picks up a gamepad.
    return focused_ && (device_ == InputDevice::Keyboard || device_ == InputDevice::Gamepad);
}

void UiSystem::request_focus(SceneObject& stop) {
    // Takes effect in refresh_focus, as the object may not be a stop yet, for instance while its
    // panel is still opening.
    requested_ = &stop;
    requested_frame_ = stop.world().time().frame();
}

int UiSystem::stop_index(const SceneObject* object) const {
    // Needed for more than speed: a stop whose object was destroyed also reads as null and would
    // match.
    if (!object) return -1;
    for (size_t i = 0; i < stops_.size(); ++i)
        if (stops_[i].object.get() == object) return static_cast<int>(i);
    return -1;
}

void UiSystem::collect_stops(const CanvasWalk& walk, int scope_step) {
    stops_.clear();
    const FocusScope* scope = nullptr;
    for (const auto& [f, step] : walk.scopes)
        if (step == scope_step) scope = f;
    if (!scope) return;
    // The steps of `also` objects, and whether step i lies at or below step a.
    std::vector<int> also;
    for (const Ref<SceneObject>& o : scope->also) {
        const auto it = o ? walk.step_of.find(o.get()) : walk.step_of.end();
        if (it != walk.step_of.end()) also.push_back(it->second);
    }
    auto below = [&](int i, int a) {
        for (int k = i; k >= 0; k = walk.steps[static_cast<size_t>(k)].parent)
            if (k == a) return true;
        return false;
    };
    // A step belongs to the scope if that is its nearest one, or if it lies in the subtree of an
    // also object and has the same nearest scope as that object. A further scope nested in that
    // subtree therefore keeps its stops to itself.
    auto member = [&](int i) {
        const int owner = walk.scope_of[static_cast<size_t>(i)];
        if (owner == scope_step) return true;
        for (int a : also)
            if (owner == walk.scope_of[static_cast<size_t>(a)] && below(i, a)) return true;
        return false;
    };
    // Two passes: all steppers must be known before the buttons are looked at, because a button
    // owned by a stepper is not a stop of its own.
    std::vector<int> members;
    std::vector<FocusStepper*> steppers;
    for (int i : walk.focusables) {
        if (!member(i) || walk.hidden[static_cast<size_t>(i)]) continue;
        SceneObject& o = *walk.steps[static_cast<size_t>(i)].object;
        if (!shown(o)) continue;
        members.push_back(i);
        if (auto* st = o.get_component<FocusStepper>(); st && usable(*st)) steppers.push_back(st);
    }
    for (int i : members) {
        SceneObject& o = *walk.steps[static_cast<size_t>(i)].object;
        if (auto* st = o.get_component<FocusStepper>(); st && usable(*st)) {
            // Its buttons' rectangles together; a stop while one of them can be clicked.
            Stop stop{&o, nullptr, st, {}};
            bool placed = false, usable_button = false;
            for (Button* b : {st->decrease.get(), st->increase.get(), st->press.get()}) {
                if (!b || !shown(b->object())) continue;
                const UiRect r = rect_of(b->object());
                // The first rectangle is taken as it is, which keeps the empty starting one out of
                // the union. Buttons at (0, 0) to (20, 20) and (80, 0) to (100, 20) give (0, 0) to
                // (100, 20). Shown buttons that cannot be clicked still count towards the area.
                stop.rect = placed ? joined(stop.rect, r) : r;
                placed = true;
                usable_button = usable_button || stop_button_usable(b);
            }
            if (usable_button) stops_.push_back(stop);
            continue;
        }
        Button* b = o.get_component<Button>();
        if (!stop_button_usable(b) || !o.get_component<RectTransform>()) continue;
        if (std::any_of(steppers.begin(), steppers.end(),
                        [&](const FocusStepper* st) { return st->owns(b); }))
            continue;
        stops_.push_back({&o, b, nullptr, rect_of(o)});
    }
}

// Expects stops_ to have been collected for this scope. The first listed object that is a stop now
// wins, then the first in reading order; with no stops the result is null.
SceneObject* UiSystem::first_stop(const FocusScope& scope) const {
    for (const Ref<SceneObject>& o : scope.first)
        if (stop_index(o.get()) >= 0) return o.get();
    std::vector<UiRect> rects;
    for (const Stop& s : stops_) rects.push_back(s.rect);
    const std::vector<int> order = focus_navigation::reading_order(rects);
    return order.empty() ? nullptr : stops_[static_cast<size_t>(order.front())].object.get();
}

void UiSystem::set_focus(int stop) {
    // A stop of -1 clears the focus but keeps focused_rect_, so that refresh_focus can later pick
    // the stop nearest to the old place.
    if (stop < 0 || stop >= static_cast<int>(stops_.size())) {
        focused_.reset();
        return;
    }
    const Stop& s = stops_[static_cast<size_t>(stop)];
    focused_ = s.object.get();
    focused_rect_ = s.rect;
    has_focused_rect_ = true;
    if (!scope_) return;
    for (auto& [scope, object] : remembered_)
        if (scope.get() == scope_.get()) {
            object = s.object.get();
            return;
        }
    remembered_.emplace_back(scope_.get(), s.object.get());
}

void UiSystem::refresh_focus(World& world) {
    // The current scope: the last shown one in draw order.
    FocusScope* top = nullptr;
    Canvas* top_canvas = nullptr;
    int top_step = -1;
    std::vector<Ref<FocusScope>> shown_now;
    for (Canvas* canvas : root_canvases()) {
        if (!usable(*canvas)) continue;
        const CanvasWalk& walk = walk_of(*canvas);
        for (const auto& [f, step] : walk.scopes) {
            if (!usable(*f) || !shown(f->object()) || walk.hidden[static_cast<size_t>(step)]) continue;
            shown_now.emplace_back(f);
            top = f;
            top_canvas = canvas;
            top_step = step;
        }
    }
    // Compared with the list of the previous refresh, so this must come before shown_scopes_ is
    // replaced. Say panel A has its second stop focused and B opens over it: B is newly shown and
    // starts at its first stop. When B closes, A was in the list all along, so its second stop is
    // focused again.
    const bool newly_shown = top && std::none_of(shown_scopes_.begin(), shown_scopes_.end(),
                                                 [&](const Ref<FocusScope>& r) { return r.get() == top; });
    shown_scopes_ = std::move(shown_now);
    std::erase_if(remembered_, [](const auto& r) { return !r.first; });
    if (top) collect_stops(walk_of(*top_canvas), top_step);
    else stops_.clear();

    SceneObject* focus = focused_.get();
    if (top != scope_.get() || newly_shown) {
        focus = nullptr;
        if (!newly_shown)  // back to a scope that stayed open under another: where it was
            for (const auto& [scope, object] : remembered_)
                if (scope.get() == top && stop_index(object.get()) >= 0) focus = object.get();
        if (!focus && top) focus = first_stop(*top);
    } else if (stop_index(focus) < 0) {
        // Its stop went (hidden, locked): the nearest one, else the panel's first.
        focus = nullptr;
        if (has_focused_rect_) {
            std::vector<UiRect> rects;
            for (const Stop& s : stops_) rects.push_back(s.rect);
            const int n = focus_navigation::nearest(rects, focused_rect_.center());
            if (n >= 0) focus = stops_[static_cast<size_t>(n)].object.get();
        }
        if (!focus && top) focus = first_stop(*top);
    }
    // A request overrides the choice above. One made in frame 10 that is not a stop yet is kept
    // through frame 11 and dropped in frame 12 if it still is not one.
    if (requested_) {
        if (stop_index(requested_.get()) >= 0) {
            focus = requested_.get();
            requested_.reset();
        } else if (world.time().frame() > requested_frame_ + 1) {
            requested_.reset();
        }
    }
    // Has to be set before set_focus, which remembers the stop under scope_.
    scope_ = top;
    scope_canvas_ = top_canvas;
    set_focus(stop_index(focus));
}

void UiSystem::act(World&, UiNavigation n) {
    const int at = stop_index(focused_.get());
    if (at < 0) return;
    // A copy, so the click below cannot change it under us through stops_.
    const Stop stop = stops_[static_cast<size_t>(at)];
    FocusStepper* stepper = stop.stepper.get();
    if (n == UiNavigation::Submit) {
        if (Button* b = stepper ? stepper->press.get() : stop.button.get()) b->click();
        return;
    }
    // Left and Right on a stepper work its buttons and do not move the focus, even when the button
    // for that side is missing.
    if (stepper && (n == UiNavigation::Left || n == UiNavigation::Right)) {
        if (Button* b = n == UiNavigation::Left ? stepper->decrease.get() : stepper->increase.get())
            b->click();
        return;
    }
    std::vector<UiRect> rects;
    for (const Stop& s : stops_) rects.push_back(s.rect);
    int to = -1;
    if (n == UiNavigation::Next || n == UiNavigation::Previous) {
        const std::vector<int> order = focus_navigation::reading_order(rects);
        const auto it = std::find(order.begin(), order.end(), at);
        const int k = static_cast<int>(it - order.begin());
        const int count = static_cast<int>(order.size());
        // Wraps at both ends. The added count is needed because the remainder of a negative number
        // is negative in C++: with four stops, Previous from 0 gives -1, then 3, and Next from 3
        // gives 4, then 0.
        to = order[static_cast<size_t>(((k + (n == UiNavigation::Next ? 1 : -1)) % count + count) % count)];
    } else {
        if (const FocusLinks* links = stop.object ? stop.object->get_component<FocusLinks>() : nullptr) {
            const Ref<SceneObject>& target = n == UiNavigation::Up     ? links->up
                                             : n == UiNavigation::Down ? links->down
                                             : n == UiNavigation::Left ? links->left
                                                                       : links->right;
            to = stop_index(target.get());
        }
        // A link that is empty or leads to something that is not a stop now falls back to the
        // search by position. If that finds nothing either, the focus stays where it is.
        if (to < 0) to = focus_navigation::spatial(rects, at, n);
    }
    if (to >= 0) set_focus(to);
}

void UiSystem::focus_clicked(const SceneObject* object) {
    const Button* b = object ? object->get_component<Button>() : nullptr;
    for (size_t i = 0; i < stops_.size(); ++i) {
        const Stop& s = stops_[i];
        // A click on a stepper's button focuses the stepper, because its buttons are not stops. A
        // click on anything else that is no stop leaves the focus alone.
        if (s.object.get() == object || (s.stepper && s.stepper->owns(b))) {
            set_focus(static_cast<int>(i));
            return;
        }
    }
}

void UiSystem::draw_focus(DrawList2D& list, int screen_height, const Canvas& canvas) const {
    if (!focus_shown() || scope_canvas_.get() != &canvas) return;
    const int at = stop_index(focused_.get());
    if (at < 0) return;
    // An outline a little outside the stop, some 5 canvas units thick.
    const float scale = std::max(canvas.scale_factor(), 0.25f);
    const float t = 5 * scale, gap = 4 * scale;
    const UiRect& r = stops_[static_cast<size_t>(at)].rect;
    const float x0 = r.min.x - gap - t, x1 = r.max.x + gap + t;
    // UI rectangles have y going up and the draw list has it going down, so max.y gives the top
    // edge. At scale 1 on a 720 high screen, a stop from (100, 100) to (200, 140) gives x0 91, x1
    // 209, top 571 and bottom 629.
    const float top = static_cast<float>(screen_height) - (r.max.y + gap + t);
    const float bottom = static_cast<float>(screen_height) - (r.min.y - gap - t);
    auto bar = [&](float x, float y, float w, float h) {
        DrawCommand2D c;
        c.kind = DrawCommand2D::Kind::Rect;
        c.rect = {x, y, w, h};
        c.color = focus_color;
        list.add(c);
    };
    bar(x0, top, x1 - x0, t);
    bar(x0, bottom - t, x1 - x0, t);
    // The side bars fit between the top and bottom ones, 48 high in that example, so the corners
    // are not painted twice, which would show with a translucent focus_color.
    bar(x0, top + t, t, bottom - top - 2 * t);
    bar(x1 - t, top + t, t, bottom - top - 2 * t);
}

}  // namespace horda
