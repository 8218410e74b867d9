#pragma once
#include "platform/core/FieldTraits.h"

namespace horda {

class World;
class Scene;

// An engine service that takes part in the frame (physics, navigation, input, audio,
// render, UI). Systems are called in the order they were added, each hook in its phase
// of the frame; see FrameOrder.md.
class System {
public:
    virtual ~System() = default;
    virtual void begin_frame(World&) {}               // platform events, pointer dispatch
    virtual void before_updates(World&) {}            // after start steps, before fixed and per-frame steps
    virtual void fixed_step(World&, float /*dt*/) {}  // after the components' physics-step hooks
    virtual void update(World&) {}                    // after per-frame steps, routines, delayed calls
    virtual void late_update(World&) {}
    virtual void render(World&) {}
    // The frame's last step, after every system's render: writers of files (the frame's
    // saves, coalesced into one write).
    virtual void end_frame(World&) {}
    // The new scene's objects exist and have run their creation steps. `settings` is
    // the scene file's "settings" object (empty when none).
    virtual void scene_loaded(World&, Scene&, const Json& /*settings*/) {}
    virtual void scene_unloading(World&, Scene&) {}
    // App paused / sent to the background (true) or resumed (false).
    virtual void app_paused(World&, bool /*paused*/) {}
    virtual void app_quitting(World&) {}
};

}  // namespace horda
