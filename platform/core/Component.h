#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace horda {

class SceneObject;
class World;
class Time;
struct TypeInfo;
// Defined by the physics layer.
class Collider;
struct Collision;

// Raised by a component with a fixed message; the engine logs it with the object
// path and the component type, skips the rest of the operation, and a component
// whose creation or first-frame step raised stays inert.
class ComponentError : public std::runtime_error {
public:
    explicit ComponentError(const std::string& message) : std::runtime_error(message) {}
};

// Where in the frame a component's per-frame step (`on_update`) runs; see FrameOrder.md.
enum class FramePhase {
    Game,  // the game's own steps, in creation order (the default)
    Late,  // after every game step of the frame: HUD readouts, which show the frame's state
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // ---- Lifecycle hooks (override what you need) ----
    virtual void on_create() {}   // when created (object active for the first time)
    virtual void on_enable() {}   // each time it becomes active and enabled
    virtual void on_disable() {}  // each time it stops being active and enabled
    virtual void on_start() {}    // before its first frame
    // The base versions mark the hook as not overridden so the frame loop skips it;
    // an override never calls them.
    virtual void on_update() { skip_update_ = true; }              // every frame
    virtual void on_fixed_update() { skip_fixed_update_ = true; }  // every physics step
    // The phase of `on_update`, chosen by the class (read once, when the component is
    // created): a readout that shows what the game did this frame returns Late.
    virtual FramePhase frame_phase() const { return FramePhase::Game; }
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(const Collision&) {}
    // Tapped or clicked: a press and release on the screen, taken by no UI element, whose
    // ray from the camera first hits a collider of this object (see ClickRaycaster).
    virtual void on_clicked() {}
    virtual void on_destroy() {}

    SceneObject& object() const { return *object_; }
    World& world() const;
    Time& time() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, on an object active in the hierarchy, not going away. Its object keeps the
    // flag it reads current (on activation and on every change of parent), so the frame
    // loop asks it of thousands of components without visiting their objects.
    bool is_active_and_enabled() const { return enabled_ && object_active_ && !pending_destroy_; }
    // Set-up failed (or an error in creation): no hook runs any more.
    bool inert() const { return inert_; }
    bool started() const { return started_; }
    bool created() const { return created_; }
    // Loaded for level editing (World::set_edit_loads): drawn, but no hook of it runs.
    bool dormant() const { return dormant_; }

    // Delayed calls of a 0-argument operation by name, in game time.
    void invoke(const std::string& operation, float seconds);
    void cancel_invokes();
    bool is_invoking(const std::string& operation) const;

    // Timed routines: the first step has already run when this returns.
    void start_routine(Routine routine);
    void stop_routines();

    void log(const std::string& line) const;
    const TypeInfo* type_info() const;
    std::string describe() const;  // "/Path [Type]"

    // ---- Engine side ----
    void engine_attach(SceneObject* owner) { object_ = owner; }
    void engine_set_object_active(bool active) { object_active_ = active; }
    void engine_set_type(const TypeInfo* t) { type_ = t; }
    void engine_set_enabled_silently(bool e) { enabled_ = e; }
    void engine_mark_created() { created_ = true; }
    void engine_mark_started() { started_ = true; }
    void engine_mark_inert() { inert_ = true; }
    void engine_mark_dormant() { dormant_ = true; }
    bool engine_enabled_state() const { return enabled_state_; }
    void engine_set_enabled_state(bool s) { enabled_state_ = s; }
    bool pending_destroy() const { return pending_destroy_; }
    void engine_mark_pending_destroy() { pending_destroy_ = true; }
    bool skips_update() const { return skip_update_; }
    bool skips_fixed_update() const { return skip_fixed_update_; }

private:
    SceneObject* object_ = nullptr;
    mutable const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool object_active_ = false;  // its object's active_in_hierarchy
    bool enabled_state_ = false;  // whether on_enable was the last of enable/disable
    bool created_ = false;
    bool started_ = false;
    bool inert_ = false;
    bool dormant_ = false;
    bool pending_destroy_ = false;
    bool skip_update_ = false;
    bool skip_fixed_update_ = false;
};

}  // namespace horda
