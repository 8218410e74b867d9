/*
 * Runs a game world: a frame takes systems and components through starts, fixed steps, updates,
 * routines and delayed calls, then settles destruction and scene switches before rendering.
 * Components enter the update and pending-start lists when created, and the update loops pass over
 * them until run_starts has marked them started. Destruction is mostly requested by marking and
 * queueing, and process_destroys does the teardown late in the frame. A scene load goes from text
 * to a PreparedScene, then to a SceneBuild, then to finish_switch; it can run on a loader thread,
 * in slices on the main loop, or in one go. The new scene's objects are complete before the old
 * scene is unloaded.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/core/AssetName.h"
#include "platform/core/LevelJson.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/SceneSettings.h"

namespace horda {

// What preparation hands to the build. A non-empty `error` makes the remaining preparation steps
// do nothing, and start_build turns it into an exception.
struct PreparedScene {
    std::string name;
    std::string file;
    Json json;
    std::map<std::string, std::any> prepared;
    std::string error;  // set when the file was refused while preparing
};

namespace {
// Set by the constructor and again by every frame, so with several worlds it is the one that ran
// last. The routine awaiters read it because they are given no world.
World* g_current = nullptr;

// Whether this build can start threads at all: a web build only with pthreads.
constexpr bool kThreadsPossible =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

// The loader-thread setting a new world starts with: HORDA_LOADER_THREADS=0 turns the
// worker off (tests of the one-thread path), 1 or unset leaves it on where possible.
bool initial_loader_threads(Log& log) {
    if (!kThreadsPossible) return false;
    const char* env = std::getenv("HORDA_LOADER_THREADS");
    if (!env) return true;
    const std::string v = env;
    if (v == "0") return false;
    if (v != "1")
        log.error("HORDA_LOADER_THREADS is '" + v.substr(0, 16) + "', not 0 or 1: loader threads stay on");
    return true;
}
}  // namespace

World* World::current() { return g_current; }

World::World()
    : random_(),
      files_(std::make_unique<Files>()),
      prefabs_(*this),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    g_current = this;
    loader_threads_ = initial_loader_threads(log_);
}

void World::set_loader_threads(bool on) { loader_threads_ = on && kThreadsPossible; }

World::~World() {
    // The loader thread runs prepare on this world and reads its members, so it has to end before
    // any of them go.
    if (pending_load_ && pending_load_->future.valid()) pending_load_->future.wait();
    pending_load_.reset();  // a load in slices drops what it had built
    // Suspended routines are destroyed while the components they may refer to still exist.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Tear down like an unload, so components see their disable/destroy steps.
    if (active_) {
        for (auto& sys : systems_) sys->scene_unloading(*this, *active_);
        // The list is moved out first, so the loop walks its own vector whatever the destroy hooks
        // do to the scene's list of roots.
        auto roots = std::move(const_cast<std::vector<std::unique_ptr<SceneObject>>&>(active_->roots()));
        for (auto& r : roots) destroy_tree(std::move(r));
    }
    {
        auto roots = std::move(const_cast<std::vector<std::unique_ptr<SceneObject>>&>(persistent_->roots()));
        for (auto& r : roots) destroy_tree(std::move(r));
    }
    // The scenes and systems outlive the teardown above, because the hooks it runs may still use
    // them.
    active_.reset();
    systems_.clear();
    if (g_current == this) g_current = nullptr;
}

// ---------------------------------------------------------------- frame

void World::frame(float unscaled_delta) {
    g_current = this;
    in_frame_ = true;
    // Whatever a system throws, the next frame starts as a frame should.
    struct FrameEnd {
        bool& in_frame;
        ~FrameEnd() { in_frame = false; }
    } frame_end{in_frame_};
    // Time advances first, so everything below sees the same frame number and game time.
    time_.begin_frame(unscaled_delta);
    for (auto& s : systems_) s->begin_frame(*this);
    run_starts();
    for (auto& s : systems_) s->before_updates(*this);
    run_fixed_steps();
    // Game phase.
    run_updates(updaters_);
    run_routines();
    run_invokes();
    for (auto& s : systems_) s->update(*this);
    // Late phase: the readouts see everything the game did this frame.
    run_updates(late_updaters_);
    for (auto& s : systems_) s->late_update(*this);
    // End of the frame.
    process_destroys();
    // Cleared by hand before the switch, not left to FrameEnd: compact_components does nothing
    // while the flag is set, and both finish_switch and the call below rely on it. By now no loop
    // is walking the update lists by index.
    in_frame_ = false;
    process_scene_switch();
    compact_components();
    for (auto& s : systems_) s->render(*this);
    for (auto& s : systems_) s->end_frame(*this);
}

// Gives waiting components their start step. The list is walked by index and its size read anew on
// every turn, because on_start may create components that append to it.
void World::run_starts() {
    // Components created while this runs start in the same pass.
    for (size_t i = 0; i < pending_start_.size(); ++i) {
        Component* c = pending_start_[i];
        if (!c) continue;
        if (c->inert() || c->pending_destroy()) {
            pending_start_.remove(c);
            continue;
        }
        // A disabled component stays on the list and is looked at again next frame, so its start
        // step waits until it is enabled on an active object.
        if (!c->is_active_and_enabled()) continue;  // starts when first enabled
        // Taken off the list and marked started before the hook runs, so the start step is not
        // repeated if on_start throws or toggles the component.
        pending_start_.remove(c);
        c->engine_mark_started();
        guard(*c, true, [&] { c->on_start(); });
    }
    pending_start_.compact();
}

// Turns variable frame time into steps of fixed length; what is left over carries to the next
// frame. With a frame of 0.05 s and an empty accumulator, two steps of 0.02 run and 0.01 remains;
// another 0.05 makes 0.06, which gives three steps.
void World::run_fixed_steps() {
    float& acc = time_.fixed_accumulator();
    acc += time_.delta();
    int steps = 0;
    const float step = Time::kFixedDelta;
    // The small tolerance lets a step run when float rounding has left the sum a hair under 0.02.
    // The step limit keeps one slow frame from causing ever more physics work.
    while (acc + 1e-6f >= step && steps < Time::kMaxFixedStepsPerFrame) {
        // While this flag is set Time::delta() returns the fixed step, so hooks that scale by
        // delta() work unchanged in both phases.
        time_.set_in_fixed_step(true);
        // The count is taken before the loop, so a component added by a hook first takes part in
        // the next step.
        const size_t n = fixed_updaters_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = fixed_updaters_[i];
            if (!c || !c->started() || c->inert() || !c->is_active_and_enabled()) continue;
            guard(*c, false, [&] { c->on_fixed_update(); });
            // The slot is read again because the hook may have removed the component. One that
            // reports it skips this hook leaves the list, which saves the call in later steps.
            if (fixed_updaters_[i] == c && c->skips_fixed_update()) fixed_updaters_.remove(c);
        }
        for (auto& s : systems_) s->fixed_step(*this, step);
        time_.set_in_fixed_step(false);
        acc -= step;
        ++steps;
    }
    // A capped frame of 0.333 s runs five steps and would leave about 0.233 s; that is dropped, so
    // the game slows down instead of chasing the lost time. A remainder of one step or less is
    // kept.
    if (steps == Time::kMaxFixedStepsPerFrame && acc > step) acc = 0;  // drop the backlog
}

// Shared by the game phase and the late phase, which differ only in the list passed. The size is
// fixed up front, so components created during the pass wait for the next one, by which time
// run_starts has had a chance to start them.
void World::run_updates(SlotList<Component>& list) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started() || c->inert() || !c->is_active_and_enabled()) continue;
        try {
            c->on_update();
        } catch (const std::exception& e) {
            // Reported as a non-setup error, so the component is not made inert and gets its
            // update again next frame.
            report(*c, e.what(), false);
        }
        if (list[i] == c && c->skips_update()) list.remove(c);
    }
}

// ---------------------------------------------------------------- errors

void World::report(Component& c, const std::string& what, bool setup) {
    log_.error(c.describe() + ": " + what);
    if (setup) c.engine_mark_inert();
}

// ---------------------------------------------------------------- delayed calls

void World::schedule_invoke(Component& c, const OpInfo& op, float seconds) {
    invokes_.push_back(
        Invoke{Ref<Component>(&c), &op, time_.time() + std::max(0.0f, seconds), invoke_seq_++});
}

// Also sweeps out entries whose target no longer exists, whichever component they belonged to.
void World::cancel_invokes(Component& c) {
    std::erase_if(invokes_, [&](const Invoke& i) { return i.target.get() == &c || !i.target; });
}

bool World::is_invoking(const Component& c, const std::string& op) const {
    for (const auto& i : invokes_)
        if (i.target.get() == &c && i.op->name == op) return true;
    return false;
}

// Splits the list into due and later calls, then runs the due ones by time and, on a tie, by
// sequence number. Calls due at 1.00 (number 7), 1.00 (number 3) and 0.98 run as 0.98, number 3,
// number 7.
void World::run_invokes() {
    const double now = time_.time();
    std::vector<Invoke> due;
    std::vector<Invoke> later;
    later.reserve(invokes_.size());
    for (auto& i : invokes_) {
        if (!i.target) continue;
        if (i.due <= now + 1e-9) due.push_back(std::move(i));
        else later.push_back(std::move(i));
    }
    // The waiting list is put back before any call is made, so a call scheduled from inside
    // another lands there and runs next frame at the earliest, even with a delay of 0.
    invokes_ = std::move(later);
    std::sort(due.begin(), due.end(), [](const Invoke& a, const Invoke& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const auto& i : due) {
        Component* c = i.target.get();
        // Checked again here because an earlier call in this batch may have destroyed or disabled
        // the target for good.
        if (!c || c->inert() || c->pending_destroy()) continue;
        guard(*c, false, [&] { i.op->call(*c, Value{}); });
    }
}

// ---------------------------------------------------------------- routines

void NextFrameAwaiter::await_suspend(Routine::Handle h) const {
    World* w = World::current();
    h.promise().wait = RoutineWait{WaitKind::NextFrame, 0, w ? w->time().frame() : 0, {}};
}

// The wait is turned into an absolute game time at the moment of suspending, so it stands still
// while the time scale is 0.
void SecondsAwaiter::await_suspend(Routine::Handle h) const {
    World* w = World::current();
    h.promise().wait = RoutineWait{WaitKind::Seconds, (w ? w->time().time() : 0) + seconds, 0, {}};
}

// The predicate is stored with the wait; run_routines asks it once per pass until it returns true.
void UntilAwaiter::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{WaitKind::Until, 0, 0, predicate};
}

// Takes over the coroutine handle, which from here on must either be destroyed or put in
// routines_. A routine that has already ended, or whose component is going away or sits on an
// inactive object, is destroyed at once; an exception it ended with is reported first.
void World::start_routine(Component& c, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (h.done() || c.pending_destroy() || !c.object().active_in_hierarchy()) {
        if (h.done() && h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                report(c, e.what(), false);
            }
        }
        h.destroy();
        return;
    }
    routines_.push_back(RoutineEntry{&c, Ref<Component>(&c), h});
}

// Entries are only blanked, not erased, because run_routines walks the list by index; its last
// step erases the blank ones.
void World::stop_routines(Component& c) {
    for (auto& r : routines_) {
        if (r.owner == &c && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

// Runs the routine to its next wait. If it has ended, an exception held in the promise is
// reported, the coroutine is destroyed and the handle cleared, which tells the caller the entry is
// finished.
void World::resume(RoutineEntry& e) {
    e.handle.resume();
    if (e.handle.done()) {
        if (e.handle.promise().error) {
            Component* c = e.ref.get();
            try {
                std::rethrow_exception(e.handle.promise().error);
            } catch (const std::exception& ex) {
                // The owner may have been destroyed during the resume, in which case there is no
                // component left to describe.
                if (c) report(*c, ex.what(), false);
                else log_.error(std::string("routine: ") + ex.what());
            }
        }
        e.handle.destroy();
        e.handle = {};
    }
}

// Gives every waiting routine one look per frame and resumes those whose wait is over. The count
// is fixed first, so a routine started during the pass is looked at from the next frame on.
void World::run_routines() {
    const size_t n = routines_.size();
    const long long frame = time_.frame();
    const double now = time_.time();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle) continue;
        Component* c = e.ref.get();
        // A routine ends with its component: once the owner is gone or marked for destruction it
        // is not resumed again.
        if (!c || c->pending_destroy()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        const RoutineWait& w = e.handle.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case WaitKind::None: ready = true; break;
            case WaitKind::NextFrame: ready = frame > w.frame; break;
            // The tolerance keeps a wait from slipping a whole frame when the summed time falls
            // just short of the due time.
            case WaitKind::Seconds: ready = now + 1e-9 >= w.due_time; break;
            case WaitKind::Until: {
                try {
                    ready = w.predicate();
                } catch (const std::exception& ex) {
                    // A predicate that throws ends its routine, otherwise the same error would be
                    // logged again every frame.
                    report(*c, ex.what(), false);
                    e.handle.destroy();
                    e.handle = {};
                    continue;
                }
                break;
            }
        }
        if (ready) {
            // Resuming may start new routines and reallocate the list.
            RoutineEntry copy = e;
            resume(copy);
            routines_[i].handle = copy.handle;
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// ---------------------------------------------------------------- activation

bool World::dormant_object(SceneObject& obj) const {
    const Scene* scene = obj.root()->scene();
    return scene && scene->for_editing;
}

// Brings in a component added to an existing object. In an editing scene it is listed and marked,
// but no hooks run; on an active object it gets its creation and enable steps now. On an inactive
// object nothing happens here: create_components does the work when the object becomes active.
void World::register_added_component(SceneObject& owner, Component& c) {
    if (!c.type_info()) {
        // Unregistered types still work; they just cannot be named in level data.
    }
    if (owner.active_in_hierarchy() && dormant_object(owner)) {
        components_.add(&c);
        c.engine_mark_created();
        c.engine_mark_dormant();
        return;
    }
    if (owner.active_in_hierarchy()) {
        enlist_component(c);
        c.engine_mark_created();
        guard(c, true, [&] { c.on_create(); });
        // on_create may have failed, disabled the component or asked for its destruction, so all
        // three are checked before it is enabled.
        if (!c.inert() && c.enabled() && !c.pending_destroy()) {
            c.engine_set_enabled_state(true);
            guard(c, false, [&] { c.on_enable(); });
        }
        // Added even when disabled or inert: run_starts keeps the first waiting and drops the
        // second.
        pending_start_.add(&c);
    }
}

// Runs creation and enable steps for a tree, parents before children, and also serves
// re-activation. A component already created skips on_create and only gets on_enable. Both loops
// go by index and read the size each time, because hooks may add components or children.
void World::create_components(SceneObject& obj) {
    // Creation and enabling per object, for the active part of the tree.
    if (!obj.active_in_hierarchy() || obj.pending_destroy()) return;
    const bool dormant = dormant_object(obj);
    for (size_t i = 0; i < obj.components().size(); ++i) {
        if (dormant) {
            Component& c = *obj.components()[i];
            if (!c.created()) {
                c.engine_mark_created();
                c.engine_mark_dormant();
                components_.add(&c);
            }
            continue;
        }
        Component& c = *obj.components()[i];
        if (!c.created()) {
            // Marked before the hook runs, so a nested pass over the same object, set off from
            // inside on_create, does not create the component twice.
            c.engine_mark_created();
            enlist_component(c);
            guard(c, true, [&] { c.on_create(); });
            pending_start_.add(&c);
        }
        // Activity is tested again because on_create may have switched the object off. The
        // engine's enabled state tells whether on_enable has run without a matching on_disable, so
        // the hook is not repeated.
        if (!c.inert() && c.enabled() && !c.engine_enabled_state() && !c.pending_destroy() &&
            obj.active_in_hierarchy()) {
            c.engine_set_enabled_state(true);
            guard(c, false, [&] { c.on_enable(); });
        }
    }
    for (size_t i = 0; i < obj.children().size(); ++i) create_components(*obj.children()[i]);
}

// Undoes the enabling for a tree that has become inactive. Routines are stopped for good and do
// not continue on re-activation, while delayed calls stay scheduled.
void World::deactivate_components(SceneObject& obj) {
    for (const auto& c : obj.components()) {
        if (c->engine_enabled_state()) {
            c->engine_set_enabled_state(false);
            if (!c->inert()) guard(*c, false, [&] { c->on_disable(); });
        }
        stop_routines(*c);
    }
    for (const auto& ch : obj.children())
        if (ch->active_self()) deactivate_components(*ch);
}

void World::awaken(SceneObject& obj) { create_components(obj); }

// Acts only when the effective state changes. Switching on an object below an inactive parent
// leaves it inactive, so neither branch runs; its components are created when the parent is
// switched on.
void World::object_activation_changed(SceneObject& obj, bool was_active) {
    if (!was_active && obj.active_in_hierarchy()) create_components(obj);
    else if (was_active && !obj.active_in_hierarchy()) deactivate_components(obj);
}

// enabled() is what the game asked for, while engine_enabled_state() records which hook ran last;
// a hook runs only when the two differ. Before creation, or on an inactive object, nothing is
// done, because create_components compares them later.
void World::component_enabled_changed(Component& c) {
    if (!c.created() || c.inert() || c.dormant() || !c.object().active_in_hierarchy()) return;
    if (c.enabled() && !c.engine_enabled_state()) {
        c.engine_set_enabled_state(true);
        guard(c, false, [&] { c.on_enable(); });
        // A component that was disabled before its first start still needs its start step.
        if (!c.started()) pending_start_.add(&c);
    } else if (!c.enabled() && c.engine_enabled_state()) {
        c.engine_set_enabled_state(false);
        guard(c, false, [&] { c.on_disable(); });
    }
}

// ---------------------------------------------------------------- objects

void World::attach_root(std::unique_ptr<SceneObject> obj) {
    Scene* target = active_ ? active_.get() : persistent_.get();
    target->add_root(std::move(obj));
}

SceneObject* World::create_object(const std::string& name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, name);
    SceneObject* raw = obj.get();
    if (parent) parent->add_child(std::move(obj));
    else attach_root(std::move(obj));
    // Comes after attaching, because whether the object is active or dormant depends on its
    // parents and its scene.
    awaken(*raw);
    return raw;
}

SceneObject* World::instantiate(const Prefab& prefab) {
    return instantiate(prefab, Vec3(0), quat_identity(), nullptr);
}

// Builds the whole tree from the template before attaching it, so a refused template throws
// without leaving half an object in the world. Deferred steps run once the tree is complete and
// the context knows its root. Creation steps come last, when parent, name and placement are set.
SceneObject* World::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    if (!prefab) throw LoadError("instantiate: no template");
    const PrefabData& d = *prefab.data();
    LoadContext ctx(*this, d.file, nullptr, false);
    SceneBuilder builder(*this);
    std::unique_ptr<SceneObject> obj;
    refusing_json_errors(ctx, [&] {
        obj = builder.build(d.root, ctx, "");
        ctx.set_root(obj.get());
        ctx.run_deferred();
    });
    // A template root named "Crate" becomes "Crate(Clone)", so an exact search for "Crate" does
    // not return the copy.
    obj->set_name(obj->name() + "(Clone)");
    SceneObject* raw = obj.get();
    if (parent) parent->add_child(std::move(obj));
    else attach_root(std::move(obj));
    raw->set_position(position);
    raw->set_rotation(rotation);
    awaken(*raw);
    return raw;
}

// Marks the object and queues it; process_destroys tears it down later. The mark takes effect at
// once, as the look-ups skip marked objects, and it makes a repeated request harmless. With a
// delay the object is not marked until the time is up, so until then it behaves as usual.
void World::destroy(SceneObject* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        delayed_destroys_.push_back(DelayedDestroy{Ref<SceneObject>(obj), {}, time_.time() + delay});
        return;
    }
    if (obj->pending_destroy()) return;
    obj->mark_pending_destroy();
    destroy_queue_.push_back(Ref<SceneObject>(obj));
}

// Works as for objects, but removes the one component and leaves its owner in place.
void World::destroy(Component* c, float delay) {
    if (!c) return;
    if (delay > 0) {
        delayed_destroys_.push_back(DelayedDestroy{{}, Ref<Component>(c), time_.time() + delay});
        return;
    }
    if (c->pending_destroy()) return;
    c->engine_mark_pending_destroy();
    destroy_component_queue_.push_back(Ref<Component>(c));
}

// Does not wait for the end of the frame: the object is freed before this returns, so callers must
// not use the pointer afterwards. An object with neither parent nor scene is owned elsewhere and
// is only marked.
void World::destroy_now(SceneObject* obj) {
    if (!obj) return;
    obj->mark_pending_destroy();
    std::unique_ptr<SceneObject> owned;
    if (obj->parent()) owned = obj->parent()->detach_child(obj);
    else if (obj->scene()) owned = obj->scene()->detach_root(obj);
    if (owned) destroy_tree(std::move(owned));
}

// Takes a component out of the world without freeing it. on_disable comes before on_destroy and is
// left out for inert components, while on_destroy runs for any created component that is not
// dormant. The handle is released last, after the hooks and the list removals.
void World::teardown_component(Component& c) {
    c.engine_mark_pending_destroy();
    if (c.engine_enabled_state()) {
        c.engine_set_enabled_state(false);
        if (!c.inert()) guard(c, false, [&] { c.on_disable(); });
    }
    if (c.created() && !c.dormant()) guard(c, false, [&] { c.on_destroy(); });
    stop_routines(c);
    // Only a component that was listed can be in the type lists, so the others skip that walk.
    if (components_.remove(&c)) unindex_component(c);
    updaters_.remove(&c);
    late_updaters_.remove(&c);
    fixed_updaters_.remove(&c);
    pending_start_.remove(&c);
    c.release_handle();
}

// Runs the hooks for a whole tree, the parent's components before the children's. Nothing is freed
// here; destroy_tree does that afterwards, so a hook can still reach the other objects of the
// tree.
void World::teardown_object(SceneObject& obj) {
    obj.mark_pending_destroy();
    for (const auto& c : obj.components()) teardown_component(*c);
    for (const auto& ch : obj.children()) teardown_object(*ch);
    obj.release_handle();
}

void World::destroy_tree(std::unique_ptr<SceneObject> obj) {
    teardown_object(*obj);
    obj.reset();
}

// First turns delayed requests that are due into ordinary ones, then empties both queues. A
// request whose delay has run out is therefore carried out in the same call.
void World::process_destroys() {
    const double now = time_.time();
    for (auto it = delayed_destroys_.begin(); it != delayed_destroys_.end();) {
        // The target went away some other way before its time, so the entry has nothing left to
        // do.
        if (!it->obj && !it->comp) {
            it = delayed_destroys_.erase(it);
        } else if (it->due <= now + 1e-9) {
            if (it->obj) destroy(it->obj.get());
            if (it->comp) destroy(it->comp.get());
            it = delayed_destroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Destroy hooks may request more destruction; loop until settled.
    while (!destroy_queue_.empty() || !destroy_component_queue_.empty()) {
        // The queue is moved to a local list, so requests made by destroy hooks collect in the
        // member and are picked up by the next turn of the outer loop.
        auto comps = std::move(destroy_component_queue_);
        destroy_component_queue_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            // The owner is fetched before the teardown. Erasing the component from the owner's
            // list below is what frees it.
            SceneObject& owner = c->object();
            teardown_component(*c);
            auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(owner.components());
            std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
            structure_changed();
        }
        auto objs = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (auto& r : objs) {
            SceneObject* o = r.get();
            // With a parent and its child both queued, the parent's teardown takes the child
            // along; the child's reference is then empty and is skipped here.
            if (!o) continue;
            std::unique_ptr<SceneObject> owned;
            if (o->parent()) owned = o->parent()->detach_child(o);
            else if (o->scene()) owned = o->scene()->detach_root(o);
            if (owned) destroy_tree(std::move(owned));
        }
    }
}

// Compacting moves entries to other positions, which would upset a loop walking a list by index,
// so it is refused while a frame's update phases are running.
void World::compact_components() {
    if (in_frame_) return;
    components_.compact_if_sparse();
    updaters_.compact_if_sparse();
    late_updaters_.compact_if_sparse();
    fixed_updaters_.compact_if_sparse();
    for (auto& [type, list] : type_lists_) list.members.compact_if_sparse();
}

// Remembers the answer per concrete type, so the check runs once for a type and every further
// component of it costs only a map look-up.
bool World::TypeList::accepts(const Component& c) {
    auto [it, added] = verdicts.emplace(std::type_index(typeid(c)), false);
    if (added) it->second = is(c);
    return it->second;
}

// Builds the list for a type on the first request by scanning all components; after that
// index_component and unindex_component keep it up to date. `is` is stored at that first request
// and not used from later ones. Callers get the live list, not a copy, so it changes as components
// come and go.
const std::vector<Component*>& World::components_of(std::type_index type,
                                                    bool (*is)(const Component&)) const {
    auto [it, added] = type_lists_.emplace(type, TypeList{is, {}, {}});
    TypeList& list = it->second;
    if (added)
        for (Component* c : components_.items())
            if (c && list.accepts(*c)) list.members.add(c);
    return list.members.items();
}

// A component goes into the per-frame and physics lists whether or not it uses those hooks; the
// loops drop it later if it reports that it skips them.
void World::enlist_component(Component& c) {
    components_.add(&c);
    (c.frame_phase() == FramePhase::Late ? late_updaters_ : updaters_).add(&c);
    fixed_updaters_.add(&c);
    index_component(c);
}

void World::index_component(Component& c) {
    for (auto& [type, list] : type_lists_)
        if (list.accepts(c)) list.members.add(&c);
}

void World::unindex_component(Component& c) {
    for (auto& [type, list] : type_lists_) list.members.remove(&c);
}

// Works on whole trees: a call for a child keeps its root and everything below it. The root moves
// to the persistent scene, which finish_switch does not unload. A root that is not in a scene yet
// only gets the flag.
void World::keep_across_loads(SceneObject& obj) {
    SceneObject* root = obj.root();
    root->keep_across_loads = true;
    if (root->scene() == persistent_.get()) return;
    Scene* from = root->scene();
    if (!from) return;
    std::unique_ptr<SceneObject> owned = from->detach_root(root);
    if (owned) persistent_->add_root(std::move(owned));
}

// ---------------------------------------------------------------- look-ups

namespace {
// Depth first, a parent before its children. A marked or inactive object hides its whole subtree.
SceneObject* find_by_name(SceneObject& o, const std::string& name) {
    if (o.pending_destroy() || !o.active_in_hierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (const auto& c : o.children())
        if (SceneObject* f = find_by_name(*c, name)) return f;
    return nullptr;
}
void collect_tag(SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out) {
    if (o.pending_destroy() || !o.active_in_hierarchy()) return;
    if (o.tag() == tag) out.push_back(&o);
    for (const auto& c : o.children()) collect_tag(*c, tag, out);
}

// The first live, active object with the tag in tree order; inactive subtrees are skipped.
SceneObject* first_with_tag(SceneObject& o, const std::string& tag) {
    if (o.pending_destroy() || !o.active_in_hierarchy()) return nullptr;
    if (o.tag() == tag) return &o;
    for (const auto& c : o.children())
        if (SceneObject* f = first_with_tag(*c, tag)) return f;
    return nullptr;
}
}  // namespace

// The active scene is searched before the persistent one, so its object wins when both hold the
// name.
SceneObject* World::find(const std::string& name) const {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (const auto& r : s->roots())
            if (SceneObject* f = find_by_name(*r, name)) return f;
    }
    return nullptr;
}

// The path starts at a root. "/Canvas/Panel/Title" has its second slash at 7, so `first` is
// "Canvas" and "Panel/Title" is looked up below that root. Activity is not tested here, unlike in
// find. If several roots share the name, the next is tried when one lacks the rest of the path.
SceneObject* World::find_path(const std::string& path) const {
    if (path.size() < 2 || path[0] != '/') return nullptr;
    const size_t slash = path.find('/', 1);
    const std::string first = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (const auto& r : s->roots()) {
            if (r->name() != first || r->pending_destroy()) continue;
            SceneObject* f =
                slash == std::string::npos ? r.get() : r->find_descendant_path(path.substr(slash + 1));
            if (f && !f->pending_destroy()) return f;
        }
    }
    return nullptr;
}

SceneObject* World::find_with_tag(const std::string& tag) const {
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (const auto& r : s->roots())
            if (SceneObject* f = first_with_tag(*r, tag)) return f;
    }
    return nullptr;
}

std::vector<SceneObject*> World::find_all_with_tag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        if (!s) continue;
        for (const auto& r : s->roots()) collect_tag(*r, tag, out);
    }
    return out;
}

// ---------------------------------------------------------------- scene loading

// ---------------------------------------------------------------- preparing a scene

namespace {
// Runs one step of preparing `p`; a refusal lands in p->error. Nothing leaves here as an
// exception: on the loading thread it would reach the main loop through the future
// instead of being reported as a refusal.
template <class F>
bool prepare_step(PreparedScene& p, F&& step) {
    if (!p.error.empty()) return false;
    try {
        step();
    } catch (const LoadError& e) {
        p.error = e.what();
    } catch (const std::exception& e) {
        p.error = (p.file.empty() ? p.name : p.file) + ": cannot be loaded: " + e.what();
    }
    // Looks at the error and not just at whether the step threw, because a step may also refuse by
    // setting p->error itself.
    return p.error.empty();
}

std::string shown_name(const PreparedScene& p) { return p.file.empty() ? p.name : p.file; }
}  // namespace

bool World::prepare_parse(PreparedScene& p, const std::string& text) {
    return prepare_step(p, [&] {
        p.json = parse_level_json(text, shown_name(p));
        if (!p.json.is_object()) p.error = shown_name(p) + ": a scene file is a JSON object";
    });
}

bool World::prepare_settings(PreparedScene& p) {
    return prepare_step(p, [&] {
        // Every system's settings, before anything is built from the file.
        LoadContext ctx(*this, shown_name(p), nullptr, true);
        if (auto s = p.json.find("settings"); s != p.json.end()) SceneSettings::check(*s, ctx);
    });
}

// Runs one registered preparer on the parsed file and stores its result under its key;
// finish_switch hands the results to the scene. The inner catch puts the key in the message, so
// the log tells which preparer refused the file.
bool World::prepare_one(PreparedScene& p, const ScenePreparer& prep) {
    return prepare_step(p, [&] {
        try {
            p.prepared[prep.key] = prep.prepare(p.json);
        } catch (const std::exception& e) {
            p.error = shown_name(p) + ": " + prep.key + ": " + e.what();
        }
    });
}

// Takes a scene from text to a PreparedScene, on the loader thread for a threaded load and
// otherwise on the main loop. The steps stop at the first refusal, which is returned in `error`
// and not thrown. Progress ends at 0.9; conclude_load sets the rest after the switch.
std::shared_ptr<PreparedScene> World::prepare(const std::string& name, const std::string& text,
                                              const std::string& file, SceneLoadOp* op) {
    auto p = std::make_shared<PreparedScene>();
    p->name = name;
    p->file = file;
    if (prepare_parse(*p, text)) {
        if (op) op->progress = 0.5f;
        if (prepare_settings(*p))
            for (const auto& prep : preparers_)
                if (!prepare_one(*p, prep)) break;
    }
    if (op) op->progress = 0.9f;
    return p;
}

namespace {
std::string read_scene_text(World& w, const std::string& name, std::string& file, std::string& error) {
    // The name is checked before it becomes part of a path. A bad name and a missing file give the
    // same message.
    const bool ok = valid_asset_name(name);
    file = ok ? w.assets().resolve("scenes/" + name + ".json") : std::string();
    if (file.empty()) {
        error = "no scene named '" + name + "' (scenes/" + name + ".json)";
        return {};
    }
    auto text = read_text_file(file);
    if (!text) {
        error = file + ": cannot read";
        return {};
    }
    return *text;
}
}  // namespace

// ---------------------------------------------------------------- building and switching

// The objects of a prepared scene, built root by root before the switch. Nothing here is
// part of a scene or seen by the running game until the switch.
struct SceneBuild {
    SceneBuild(World& w, std::shared_ptr<PreparedScene> prepared)
        : p(std::move(prepared)), ctx(w, shown_name(*p), nullptr, false), builder(w) {
        // The context keeps the address of root_ptrs, so a SceneBuild must stay where it was made;
        // it is held by unique_ptr for that reason.
        ctx.scene_roots = &root_ptrs;
    }
    // Must stay declared before ctx: members are initialized in this order, and the initializer of
    // ctx reads *p.
    std::shared_ptr<PreparedScene> p;
    LoadContext ctx;
    SceneBuilder builder;
    const Json* objects = nullptr;  // the file's list of objects, when it has one
    size_t next = 0;                // the next of them to build
    std::vector<std::unique_ptr<SceneObject>> roots;
    // The same roots as plain pointers, in the same order, for the context; build_root adds to
    // both lists together.
    std::vector<SceneObject*> root_ptrs;

    bool roots_left() const { return objects && next < objects->size(); }
};

// Checks the top level of the file before any object is built. An unknown key is refused, so a
// misspelt "object" gives an error and not an empty scene. A file without "objects" is accepted
// and builds no roots.
std::unique_ptr<SceneBuild> World::start_build(std::shared_ptr<PreparedScene> p) {
    if (!p->error.empty()) throw LoadError(p->error);
    auto b = std::make_unique<SceneBuild>(*this, std::move(p));
    const Json& j = b->p->json;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "objects" && it.key() != "settings" && it.key() != "name" && it.key() != "comment")
            throw LoadError(shown_name(*b->p) + ": unknown key '" + it.key() + "'");
    }
    if (auto objs = j.find("objects"); objs != j.end()) {
        if (!objs->is_array()) {
            b->ctx.key = "objects";
            b->ctx.fail("expected a list of objects");
        }
        b->objects = &*objs;
    }
    return b;
}

// Builds exactly one root, so a load in slices can pause between two of them.
void World::build_root(SceneBuild& b) {
    refusing_json_errors(b.ctx, [&] {
        b.roots.push_back(b.builder.build((*b.objects)[b.next], b.ctx, ""));
        b.root_ptrs.push_back(b.roots.back().get());
    });
    ++b.next;
}

void World::finish_switch(SceneBuild& b) {
    // The whole new scene exists before the current one is touched, so a refused file
    // leaves the current scene as it was.
    refusing_json_errors(b.ctx, [&] { b.ctx.run_deferred(); });
    log_.debug(b.p->name + ": " + std::to_string(b.ctx.tally().objects) + " objects built");
    const Json& j = b.p->json;
    const Json settings = j.contains("settings") ? j["settings"] : Json::object();
    auto scene = std::make_unique<Scene>(b.p->name);
    // Set before any root is added, because dormant_object reads it to decide whether hooks run.
    scene->for_editing = edit_loads_;

    // Unload the current scene (objects kept across loads survive).
    if (active_) {
        for (auto& sys : systems_) sys->scene_unloading(*this, *active_);
        // From here until the new scene is put in place there is no active scene: a look-up made
        // by a destroy hook sees only the kept objects, and a root created by one joins them.
        auto old = std::move(active_);
        auto old_roots = std::move(const_cast<std::vector<std::unique_ptr<SceneObject>>&>(old->roots()));
        for (auto& r : old_roots) destroy_tree(std::move(r));
        structure_changed();
        // Calls scheduled on kept objects stay; those whose targets went with the old scene are
        // dropped.
        std::erase_if(invokes_, [](const Invoke& i) { return !i.target; });
    }
    active_ = std::move(scene);
    // The preparers' results are in place before the first creation step, so components can rely
    // on them there.
    active_->prepared() = std::move(b.p->prepared);
    for (auto& r : b.roots) active_->add_root(std::move(r));
    b.roots.clear();
    // Creation steps of every object, in file order. A creation step may move its
    // object to the kept objects, so walk a snapshot of the roots.
    std::vector<Ref<SceneObject>> order;
    for (const auto& r : active_->roots()) order.emplace_back(r.get());
    for (auto& r : order)
        if (r) awaken(*r);
    for (auto& sys : systems_) sys->scene_loaded(*this, *active_, settings);
    compact_components();
}

void World::switch_to(std::shared_ptr<PreparedScene> p) {
    std::unique_ptr<SceneBuild> b = start_build(std::move(p));
    while (b->roots_left()) build_root(*b);
    finish_switch(*b);
}

// Loads in one go and throws LoadError on refusal. The reading, preparing and building that can
// refuse the file come before the unloading, so the current scene then stays.
void World::load_scene_now(const std::string& name) {
    std::string file, error;
    const std::string text = read_scene_text(*this, name, file, error);
    if (!error.empty()) throw LoadError(error);
    switch_to(prepare(name, text, file, nullptr));
}

void World::load_scene_from_text(const std::string& name, const std::string& text, const std::string& file) {
    switch_to(prepare(name, text, file.empty() ? name + ".json" : file, nullptr));
}

// Only notes the name; the file is read and prepared when process_scene_switch gets to it. A newer
// request replaces the older one, after waiting for a loader thread that is still using this
// world.
void World::request_load(const std::string& name) {
    auto pl = std::make_unique<PendingLoad>();
    pl->name = name;
    if (pending_load_ && pending_load_->op && pending_load_->future.valid()) pending_load_->future.wait();
    pending_load_ = std::move(pl);
}

// ---------------------------------------------------------------- the load in slices

// An asynchronous load without a loader thread: everything the thread and the switch do,
// cut into steps run on the main loop, a few each frame. The steps read the scene file,
// check its settings, run the preparers, read the templates it names and the files their
// fields name (models, clips, controllers: into their caches), build the objects root by
// root, and switch. Until the switch nothing built is part of a scene.
struct SlicedLoad {
    enum class Stage { Parse, Settings, Prepare, ReadTemplates, ReadFiles, Build, Switch };
    // `value` points into the parsed scene or template, so `p` and `read` must keep those
    // documents alive until the files have been read.
    struct FileField {
        const FieldInfo* field;
        const Json* value;
        std::string file;  // the scene or template file the value is in
    };

    std::string text;
    std::shared_ptr<PreparedScene> p;
    Stage stage = Stage::Parse;
    size_t index = 0;  // the next item of the stage
    std::vector<std::string> templates;
    std::set<std::string> seen_templates;
    // The templates' files, kept while their values are read.
    std::vector<std::shared_ptr<const PrefabData>> read;
    std::vector<FileField> file_fields;
    std::set<std::string> seen_values;
    std::unique_ptr<SceneBuild> build;

    // A name is listed once, so templates that name each other do not keep the scan going forever.
    void note_template(const Json& v) {
        if (v.is_string() && seen_templates.insert(v.get<std::string>()).second)
            templates.push_back(v.get<std::string>());
    }
    // The templates and files the fields of one component (or override) name.
    void scan_fields(const TypeInfo* type, const Json& fields, const std::string& file) {
        if (!type || !fields.is_object()) return;
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* f = type->find_field(it.key());
            if (!f) continue;
            if (f->names_templates) {
                if (it->is_array())
                    for (const auto& v : *it) note_template(v);
                else note_template(*it);
            }
            // Names only (a value written out in full is read where it stands, by the build).
            const bool names = it->is_string() ||
                               (it->is_array() && std::all_of(it->begin(), it->end(),
                                                              [](const Json& v) { return v.is_string(); }));
            // The key joins type, field and value, such as Sprite.image="a.png", so a file named
            // by many objects through the same field is read ahead once.
            if (f->preload && names &&
                seen_values.insert(type->name + "." + f->name + "=" + it->dump()).second)
                file_fields.push_back(FileField{f, &*it, file});
        }
    }
    // Collects names only. Parts of an unexpected shape are passed over, since the build is the
    // one to refuse them, and the depth limit bounds the recursion.
    void scan_entry(const Json& entry, const std::string& file, int depth) {
        if (!entry.is_object() || depth > kMaxLevelJsonDepth) return;
        if (auto t = entry.find("prefab"); t != entry.end()) note_template(*t);
        const Registry& registry = Registry::instance();
        if (auto comps = entry.find("components"); comps != entry.end() && comps->is_array())
            for (const auto& c : *comps)
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    scan_fields(registry.find(c["type"].get<std::string>()), c, file);
        if (auto ov = entry.find("override"); ov != entry.end() && ov->is_object())
            for (auto t = ov->begin(); t != ov->end(); ++t) scan_fields(registry.find(t.key()), *t, file);
        if (auto ov = entry.find("override_children"); ov != entry.end() && ov->is_object())
            for (auto path = ov->begin(); path != ov->end(); ++path)
                if (path->is_object())
                    for (auto t = path->begin(); t != path->end(); ++t)
                        scan_fields(registry.find(t.key()), *t, file);
        if (auto kids = entry.find("children"); kids != entry.end() && kids->is_array())
            for (const auto& k : *kids) scan_entry(k, file, depth + 1);
    }

    // Progress through the steps, 0 .. 0.9 (the switch brings it to 1).
    float progress() const {
        // An empty stage counts as complete, which also avoids dividing by zero. In ReadFiles, 3
        // of 12 files give 0.4 + 0.3 × 0.25 = 0.475.
        auto part = [](size_t i, size_t n) {
            return n == 0 ? 1.0f : static_cast<float>(i) / static_cast<float>(n);
        };
        switch (stage) {
            case Stage::Parse: return 0.0f;
            case Stage::Settings: return 0.05f;
            case Stage::Prepare: return 0.1f;
            case Stage::ReadTemplates: return 0.3f + 0.1f * part(index, templates.size());
            case Stage::ReadFiles: return 0.4f + 0.3f * part(index, file_fields.size());
            case Stage::Build:
                return 0.7f +
                       0.2f * (build ? part(build->next, build->objects ? build->objects->size() : 0) : 0);
            case Stage::Switch: return 0.9f;
        }
        return 0.0f;
    }
};

// Defined here because deleting the sliced load needs its complete type, which is known only from
// this point on.
World::PendingLoad::~PendingLoad() = default;

// One step of the sliced load. False once the load has ended (switched or refused), or
// when it gave way to another request.
bool World::sliced_step() {
    PendingLoad* pl = pending_load_.get();
    SlicedLoad& s = *pl->sliced;
    PreparedScene& p = *s.p;
    using Stage = SlicedLoad::Stage;
    auto refuse = [&](const std::string& error) {
        // The request leaves pending_load_ first and is freed when this lambda returns, so `pl`,
        // `s` and `p` must not be used after a refusal.
        std::unique_ptr<PendingLoad> owned = std::move(pending_load_);
        conclude_load(*owned, error);
        return false;
    };
    switch (s.stage) {
        case Stage::Parse:
            if (!prepare_parse(p, s.text)) return refuse(p.error);
            s.text.clear();
            s.stage = Stage::Settings;
            break;
        case Stage::Settings:
            if (!prepare_settings(p)) return refuse(p.error);
            s.stage = Stage::Prepare;
            break;
        case Stage::Prepare:
            if (s.index < preparers_.size()) {
                // Each preparer is one step, as long as it takes.
                if (!prepare_one(p, preparers_[s.index++])) return refuse(p.error);
                break;
            }
            s.stage = Stage::ReadTemplates;
            s.index = 0;
            if (auto objs = p.json.find("objects"); objs != p.json.end() && objs->is_array())
                for (const auto& e : *objs) s.scan_entry(e, shown_name(p), 0);
            break;
        case Stage::ReadTemplates:
            if (s.index < s.templates.size()) {
                // Read ahead only: a template that cannot be read is refused by the build,
                // with the message the build gives.
                try {
                    auto data = prefabs_.parsed(s.templates[s.index]);
                    // Kept before scanning, because the scan stores pointers into data->root.
                    // Scanning a template may add further names to s.templates, so this stage goes
                    // on until nested templates are read too.
                    s.read.push_back(data);
                    s.scan_entry(data->root, data->file, 0);
                } catch (const std::exception&) {
                }
                ++s.index;
                break;
            }
            s.stage = Stage::ReadFiles;
            s.index = 0;
            break;
        case Stage::ReadFiles:
            if (s.index < s.file_fields.size()) {
                const SlicedLoad::FileField& f = s.file_fields[s.index++];
                try {
                    LoadContext ctx(*this, f.file, nullptr, true);
                    f.field->preload(*f.value, ctx);
                } catch (const std::exception&) {
                    // As for templates: the build refuses the value with its own message.
                }
                break;
            }
            s.stage = Stage::Build;
            s.index = 0;
            break;
        case Stage::Build:
            try {
                // The first step of this stage only checks the file, each later one builds a
                // single root, and a last one moves on to the switch.
                if (!s.build) {
                    s.build = start_build(s.p);
                } else if (s.build->roots_left()) {
                    build_root(*s.build);
                } else {
                    s.stage = Stage::Switch;
                }
            } catch (const std::exception& e) {
                return refuse(e.what());
            }
            break;
        case Stage::Switch: {
            // The new scene's creation steps may ask for another load: this one is over first.
            std::unique_ptr<PendingLoad> owned = std::move(pending_load_);
            std::string error;
            try {
                finish_switch(*owned->sliced->build);
            } catch (const std::exception& e) {
                error = e.what();
            }
            conclude_load(*owned, error);
            return false;
        }
    }
    // The larger value is kept because the list of templates can grow during its stage: 2 of 4
    // gives 0.35, but 3 of 8 only 0.3375, and the shown progress should not go back.
    if (pl->op) pl->op->progress = std::max(pl->op->progress.load(), s.progress());
    return true;
}

void World::run_load_slices() {
    PendingLoad* pl = pending_load_.get();
    const bool whole = app_.deterministic_loads;
    // Reproducible runs switch exactly one frame after the request, as with a thread.
    if (whole && time_.frame() <= pl->requested_frame) return;
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(load_slice_ms_);
    // The clock is read after a step, so at least one step runs per frame and a long one may
    // overrun the budget. The loop also ends when pending_load_ is no longer this request, which
    // leaves a newly requested load for a later frame.
    while (pending_load_.get() == pl && sliced_step()) {
        if (!whole && std::chrono::steady_clock::now() - start >= budget) break;
    }
}

void World::conclude_load(PendingLoad& pl, const std::string& error) {
    if (error.empty()) {
        last_load_error_.clear();
        if (pl.op) {
            pl.op->progress = 1.0f;
            pl.op->done = true;
        }
        return;
    }
    // Reported once: the request is gone, the operation says why.
    last_load_error_ = error;
    log_.error("scene load refused: " + error);
    if (pl.op) {
        pl.op->failed = true;
        pl.op->error = error;
        // Set after the outcome has been filled in, so whoever polls `done` finds `failed` and
        // `error` ready.
        pl.op->done = true;
    }
}

// Reads the file at once and leaves the rest to a loader thread or to slices; process_scene_switch
// finishes the load. A scene that cannot be read gives back an operation that is already done and
// failed, and a load already under way is not disturbed.
SceneLoadHandle World::load_scene_async(const std::string& name) {
    auto op = std::make_shared<SceneLoadOp>();
    op->scene = name;
    auto pl = std::make_unique<PendingLoad>();
    pl->name = name;
    pl->op = op;
    pl->requested_frame = time_.frame();
    std::string file, error;
    std::string text = read_scene_text(*this, name, file, error);
    if (!error.empty()) {
        log_.error("scene load refused: " + error);
        op->failed = true;
        op->error = error;
        op->done = true;
        return op;
    }
    SceneLoadOp* raw = op.get();
    // Whether there is a thread is known before asking for one: with some standard
    // libraries a std::async whose thread cannot start never throws and never runs.
    // A scene the gate holds is prepared in slices once the gate lets it (a thread would
    // read its files at once).
    float arrived = 0;
    bool threaded = loader_threads_ && !(scene_gate_ && !scene_gate_(name, arrived));
    if (threaded) {
        try {
            // The text is copied into the task, because the sliced load below needs it if the
            // thread cannot start. Holding `op` keeps the operation behind `raw` alive even if the
            // caller drops its handle.
            pl->future = std::async(std::launch::async, [this, name, text, file, raw, op] {
                             return prepare(name, text, file, raw);
                         }).share();
        } catch (const std::system_error& e) {
            // Refused at once (natively, when the system has no thread to give).
            log_.debug(std::string("no loader thread for this load: ") + e.what());
            threaded = false;
        }
    }
    if (!threaded) {
        // No thread: prepared on the main loop in slices over the next frames.
        pl->sliced = std::make_unique<SlicedLoad>();
        pl->sliced->text = std::move(text);
        pl->sliced->p = std::make_shared<PreparedScene>();
        pl->sliced->p->name = name;
        pl->sliced->p->file = file;
    }
    // The load being replaced may still be running on its thread and reading this world, so it is
    // waited for before it is dropped.
    if (pending_load_ && pending_load_->future.valid()) pending_load_->future.wait();
    pending_load_ = std::move(pl);
    return op;
}

// An index outside the scene list gives an operation that is already done and failed, so callers
// can treat it like any other load.
SceneLoadHandle World::load_scene_async(int index) {
    if (index < 0 || index >= static_cast<int>(scene_list_.size())) {
        auto op = std::make_shared<SceneLoadOp>();
        op->failed = true;
        op->done = true;
        op->error = "no scene with index " + std::to_string(index);
        log_.error("scene load refused: " + op->error);
        return op;
    }
    return load_scene_async(scene_list_[static_cast<size_t>(index)]);
}

// Moves the pending load along once per frame, between the update phases and rendering. A load the
// gate holds only reports how much has arrived, as a share of kHeldLoadShare. Otherwise a sliced
// load gets its next steps, a threaded one is switched in when its future is ready, and a plain
// request is read, prepared and switched here.
void World::process_scene_switch() {
    if (!pending_load_) return;
    if (scene_gate_) {
        float arrived = 0;
        if (!scene_gate_(pending_load_->name, arrived)) {
            if (SceneLoadOp* op = pending_load_->op.get())
                op->progress =
                    std::max(op->progress.load(), kHeldLoadShare * std::clamp(arrived, 0.0f, 1.0f));
            return;
        }
    }
    if (pending_load_->sliced) {
        run_load_slices();
        return;
    }
    std::shared_ptr<PreparedScene> prepared;
    if (pending_load_->op) {
        auto& f = pending_load_->future;
        if (app_.deterministic_loads) {
            // A load requested in frame 40 is switched in at frame 41 however fast the thread was,
            // so repeated runs agree.
            if (time_.frame() <= pending_load_->requested_frame) return;
            // Waits for the thread here, because switching in a fixed frame matters more to such
            // runs than a smooth one.
            f.wait();
        } else if (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return;
        }
        prepared = f.get();
    } else {
        std::string file, error;
        const std::string text = read_scene_text(*this, pending_load_->name, file, error);
        if (!error.empty()) {
            last_load_error_ = error;
            log_.error("scene load refused: " + error);
            pending_load_.reset();
            return;
        }
        prepared = prepare(pending_load_->name, text, file, nullptr);
    }
    // Taken out before the switch, so a load requested by one of the new scene's creation steps is
    // stored in pending_load_ and not lost.
    std::unique_ptr<PendingLoad> pl = std::move(pending_load_);
    std::string error;
    try {
        // A refusal found while preparing is thrown by start_build, so every failure of this
        // switch reaches conclude_load the same way.
        switch_to(prepared);
    } catch (const std::exception& e) {
        error = e.what();
    }
    conclude_load(*pl, error);
}

// ---------------------------------------------------------------- app

bool World::open_link(const std::string& url) {
    if (!is_safe_link(url)) {
        log_.error("link refused (only http, https and mailto are opened): " + url);
        return false;
    }
    app_.opened_links.push_back(url);
    if (app_.link_handler && !app_.link_handler(url)) {
        log_.error("link could not be opened: " + url);
        return false;
    }
    return true;
}

void World::app_paused(bool paused) {
    for (auto& s : systems_) s->app_paused(*this, paused);
}

void World::app_quitting() {
    for (auto& s : systems_) s->app_quitting(*this);
}

}  // namespace horda
