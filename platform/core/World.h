#pragma once
// The running game: time, the active scene and the objects kept across loads,
// engine systems, delayed calls, routines, destruction and scene switching.
// The frame order is documented in FrameOrder.md next to this file.
#include <any>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/core/SlotList.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace horda {

struct OpInfo;

// An asynchronous scene load: done flag and progress 0..1, read once per frame.
struct SceneLoadOp {
    std::string scene;
    bool done = false;
    std::atomic<float> progress{0};  // written by the loading thread, or by the load's slices
    bool failed = false;
    std::string error;
};
using SceneLoadHandle = std::shared_ptr<SceneLoadOp>;

// Work that runs off the main thread while a scene loads (during an asynchronous
// load on the worker), from the parsed scene file. Its result is stored in
// Scene::prepared()[key].
struct ScenePreparer {
    std::string key;
    std::function<std::any(const Json& scene_file)> prepare;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame is running (or the last one created).
    static World* current();

    Time& time() { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Files& files() { return *files_; }
    void set_files(std::unique_ptr<Files> f) { files_ = std::move(f); }
    AppServices& app() { return app_; }
    Assets& assets() { return assets_; }
    PrefabLibrary& prefabs() { return prefabs_; }

    // ---- Systems ----
    template <class S>
    S& add_system(std::unique_ptr<S> s) {
        S& ref = *s;
        systems_by_type_[typeid(S)] = s.get();
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* system() const {
        auto it = systems_by_type_.find(typeid(S));
        return it == systems_by_type_.end() ? nullptr : static_cast<S*>(it->second);
    }
    void add_preparer(ScenePreparer p) { preparers_.push_back(std::move(p)); }

    // ---- Frames ----
    void frame(float unscaled_delta);

    // ---- Scenes ----
    void set_scene_list(std::vector<std::string> names) { scene_list_ = std::move(names); }
    const std::vector<std::string>& scene_list() const { return scene_list_; }
    Scene* active_scene() const { return active_.get(); }
    std::string active_scene_name() const { return active_ ? active_->name() : std::string(); }
    Scene& persistent_scene() { return *persistent_; }
    // Loads assets/scenes/NAME.json now, outside a frame. Throws LoadError and keeps
    // the current scene when the file is refused.
    void load_scene_now(const std::string& name);
    // Same from JSON text (tests); `file` names it in messages.
    void load_scene_from_text(const std::string& name, const std::string& text, const std::string& file = "");
    // Immediate load: the scene replaces the current one at the end of this frame.
    void request_load(const std::string& name);
    // Asynchronous load: prepared on a worker thread (or in slices on the main loop, see
    // loader_threads), switched on the main loop.
    // Of several requests in one frame, the later one wins.
    SceneLoadHandle load_scene_async(const std::string& name);
    SceneLoadHandle load_scene_async(int index);
    bool load_pending() const { return pending_load_ != nullptr; }
    // Whether asynchronous loads may prepare on a worker thread, decided before any thread
    // is asked for (a web page without pthreads has none, and there a thread that cannot
    // start hangs instead of failing). On natively unless HORDA_LOADER_THREADS=0 (or this
    // setting) turns it off; never on where threads cannot be had. Without a thread the
    // load is prepared on the main loop in slices, at most load_slice_ms of steps each
    // frame (at least one step; 0: one step a frame), and switches there as usual; loads
    // waited for (deterministic_loads) do every step in the frame after the request.
    bool loader_threads() const { return loader_threads_; }
    void set_loader_threads(bool on);
    double load_slice_ms() const { return load_slice_ms_; }
    void set_load_slice_ms(double ms) { load_slice_ms_ = ms; }
    // Whether a scene may start loading now (the web page: its files may still be on the
    // way). A requested load of a scene the gate holds stays requested, untouched (nothing
    // read), and goes ahead at the first frame end the gate lets it; the current scene plays
    // on meanwhile. While it holds, the gate says how much of what it waits for has arrived
    // (`arrived`, 0..1): the load's progress shows it as the first kHeldLoadShare of the way.
    // None by default: every scene may start.
    using SceneGate = std::function<bool(const std::string& scene, float& arrived)>;
    static constexpr float kHeldLoadShare = 0.3f;
    void set_scene_gate(SceneGate gate) { scene_gate_ = std::move(gate); }
    // The last load that was refused ("" when none).
    const std::string& last_load_error() const { return last_load_error_; }
    void keep_across_loads(SceneObject& obj);
    // Scenes loaded while this is set are opened for level editing: their components
    // are created (so they draw) but no hook of theirs runs, ever: no creation or
    // first-frame step, no per-frame or physics step, no routine. Objects kept across
    // loads (the editor's own) run as usual.
    void set_edit_loads(bool on) { edit_loads_ = on; }
    bool edit_loads() const { return edit_loads_; }

    // ---- Objects ----
    // A new empty object at run time, under `parent` or at the scene root.
    SceneObject* create_object(const std::string& name, SceneObject* parent = nullptr);
    // A copy of a template, named "<template>(Clone)"; its creation steps run inside
    // this call. Throws LoadError for a bad template.
    SceneObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    SceneObject* instantiate(const Prefab& prefab);
    // Deferred destruction at the end of the frame, or after `delay` seconds of game time.
    void destroy(SceneObject* obj, float delay = 0);
    void destroy(Component* c, float delay = 0);
    void destroy_now(SceneObject* obj);

    // ---- Look-ups (objects pending destruction are skipped) ----
    // First active object with that name, in the active scene then the kept objects.
    SceneObject* find(const std::string& name) const;
    // Path "/A/B/C", active or not.
    SceneObject* find_path(const std::string& path) const;
    SceneObject* find_with_tag(const std::string& tag) const;
    std::vector<SceneObject*> find_all_with_tag(const std::string& tag) const;
    // First live component of type T (or derived from it) on an active object, in
    // creation order. Indexed by type: no walk over every component.
    template <class T>
    T* find_component() const {
        for (Component* c : components_of(
                 typeid(T), [](const Component& x) { return dynamic_cast<const T*>(&x) != nullptr; })) {
            if (!c || c->pending_destroy() || !c->created()) continue;
            if (!c->object().active_in_hierarchy()) continue;
            return static_cast<T*>(c);
        }
        return nullptr;
    }
    // Every live component that `is` accepts (all of one type, named by `type`), in
    // creation order (entries may be null). The first call for a type builds its list.
    const std::vector<Component*>& components_of(std::type_index type, bool (*is)(const Component&)) const;
    // Every live component, in creation order (entries may be null).
    const std::vector<Component*>& components() const { return components_.items(); }

    // ---- Used by Component ----
    void schedule_invoke(Component& c, const OpInfo& op, float seconds);
    void cancel_invokes(Component& c);
    bool is_invoking(const Component& c, const std::string& op) const;
    void start_routine(Component& c, Routine routine);
    void stop_routines(Component& c);
    void component_enabled_changed(Component& c);
    void object_activation_changed(SceneObject& obj, bool was_active);
    void register_added_component(SceneObject& owner, Component& c);
    // Runs a hook with the error rules: a ComponentError is logged with the object
    // path and the type; in the creation and first-frame steps it makes the component inert.
    template <class F>
    void guard(Component& c, bool setup, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            report(c, e.what(), setup);
        }
    }
    void report(Component& c, const std::string& what, bool setup);
    // Opens an external link: only http, https and mailto are handed to the system;
    // anything else is refused and logged. Returns whether it was handed over.
    bool open_link(const std::string& url);
    // Pause/resume and quit notifications from the app shell.
    void app_paused(bool paused);
    void app_quitting();
    size_t routine_count() const { return routines_.size(); }
    // Changes whenever an object joins or leaves a parent or a scene, or a component
    // joins or leaves an object: systems that cache a walk of the hierarchy (the UI's
    // layout and draw order) walk again when it moved.
    unsigned long long structure_version() const { return structure_version_; }
    void structure_changed() { ++structure_version_; }
    size_t invoke_count() const { return invokes_.size(); }

private:
    struct Invoke {
        Ref<Component> target;
        const OpInfo* op;
        double due;
        unsigned long long seq;
    };
    struct RoutineEntry {
        Component* owner;
        Ref<Component> ref;
        Routine::Handle handle;
    };
    struct DelayedDestroy {
        Ref<SceneObject> obj;
        Ref<Component> comp;
        double due;
    };
    struct PendingLoad {
        ~PendingLoad();
        std::string name;
        SceneLoadHandle op;  // null for an immediate load
        long long requested_frame = 0;
        std::shared_future<std::shared_ptr<struct PreparedScene>> future;  // on the loader thread
        std::unique_ptr<struct SlicedLoad> sliced;                         // or in slices on the main loop
    };

    std::shared_ptr<struct PreparedScene> prepare(const std::string& name, const std::string& text,
                                                  const std::string& file, SceneLoadOp* op);
    // The steps of `prepare`: false (and the reason in the scene's error) when refused.
    bool prepare_parse(struct PreparedScene& p, const std::string& text);
    bool prepare_settings(struct PreparedScene& p);
    bool prepare_one(struct PreparedScene& p, const ScenePreparer& prep);
    void switch_to(std::shared_ptr<struct PreparedScene> prepared);
    // The steps of `switch_to`: each throws LoadError when the file is refused.
    std::unique_ptr<struct SceneBuild> start_build(std::shared_ptr<struct PreparedScene> p);
    void build_root(struct SceneBuild& b);
    void finish_switch(struct SceneBuild& b);
    bool sliced_step();
    void run_load_slices();
    // The end of an asynchronous or requested load: done, or refused with `error` (logged once).
    void conclude_load(PendingLoad& pl, const std::string& error);
    void awaken(SceneObject& obj);
    void create_components(SceneObject& obj);
    void deactivate_components(SceneObject& obj);
    void run_starts();
    void run_fixed_steps();
    void run_updates(SlotList<Component>& list);
    void run_routines();
    void run_invokes();
    void process_destroys();
    void process_scene_switch();
    void destroy_tree(std::unique_ptr<SceneObject> obj);
    void teardown_object(SceneObject& obj);
    void teardown_component(Component& c);
    void compact_components();
    void attach_root(std::unique_ptr<SceneObject> obj);
    // The object belongs to a scene loaded for editing.
    bool dormant_object(SceneObject& obj) const;
    void resume(RoutineEntry& e);

    Time time_;
    Log log_;
    Random random_;
    std::unique_ptr<Files> files_;
    AppServices app_;
    Assets assets_;
    PrefabLibrary prefabs_;
    std::vector<std::unique_ptr<System>> systems_;
    std::map<std::type_index, System*> systems_by_type_;
    std::vector<ScenePreparer> preparers_;
    std::vector<std::string> scene_list_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<PendingLoad> pending_load_;
    std::string last_load_error_;
    SceneGate scene_gate_;

    // Every list of components leaves a hole where a torn-down one stood, closed at the
    // end of a frame once holes are half of it: a teardown costs the same whatever the
    // number of components.
    SlotList<Component> components_;
    // The components whose per-frame (per-step) hook may do something, in creation
    // order: each is dropped once its hook turns out not to be overridden, so the
    // frame walks a few hundred entries instead of every component.
    // The per-frame lists by phase: updaters_ for the game phase, late_updaters_ for the
    // late phase (Component::frame_phase).
    SlotList<Component> updaters_;
    SlotList<Component> late_updaters_;
    SlotList<Component> fixed_updaters_;
    void enlist_component(Component& c);
    // The lists behind components_of: per type asked for, its members, and for each
    // concrete type met whether it belongs.
    struct TypeList {
        bool (*is)(const Component&);
        SlotList<Component> members;
        std::map<std::type_index, bool> verdicts;
        bool accepts(const Component& c);
    };
    mutable std::map<std::type_index, TypeList> type_lists_;
    void index_component(Component& c);
    void unindex_component(Component& c);
    SlotList<Component> pending_start_;
    std::vector<Invoke> invokes_;
    unsigned long long invoke_seq_ = 0;
    std::vector<RoutineEntry> routines_;
    std::vector<Ref<SceneObject>> destroy_queue_;
    std::vector<Ref<Component>> destroy_component_queue_;
    std::vector<DelayedDestroy> delayed_destroys_;
    bool in_frame_ = false;
    unsigned long long structure_version_ = 0;
    bool edit_loads_ = false;
    bool loader_threads_ = true;
    double load_slice_ms_ = 8;
};

}  // namespace horda
