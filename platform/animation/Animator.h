#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimatorControllerRef.h"
#include "platform/animation/AnimatorPlayback.h"
#include "platform/core/Component.h"
#include "platform/core/Value.h"

namespace horda {

class ModelRenderer;
class Registry;
struct OpInfo;

// Plays a controller's states on the object's parts, in game time (a time scale of
// 0 freezes it). Each clip event calls its operation on every component of this
// object that has one, once per pass of its time. Parts that no active state
// animates are left alone. A state whose clip names a "model_clip" also poses the
// model of the first ModelRenderer on this object or below it (a cross-fade blends
// the two poses). Re-enabling the animator restarts it in the default state.
// Level data keys (defaults):
//   "controller" null  -- inline controller, or "NAME" for assets/animations/NAME.json
//   "speed" 1          -- multiplies the speed of every state
class Animator : public Component {
public:
    AnimatorControllerRef controller;
    float speed = 1;

    Animator();

    void set_trigger(const std::string& name);
    void reset_trigger(const std::string& name);
    void set_bool(const std::string& name, bool value);
    bool get_bool(const std::string& name) const;
    // Starts the named state at once, fading over `seconds` of game time.
    void cross_fade(const std::string& state, float seconds);
    void play(const std::string& state);
    // The state playing (during a fade: the one faded to); "" without a controller.
    std::string current_state() const;
    bool in_transition() const;
    float normalized_time() const;
    // Metres per second the current state's feet travel at an animator speed of 1 (its
    // clip's "ground_speed" times the state's speed); 0 when the clip gives none.
    float ground_speed() const;

    // Binds parts and events of `c` on this object; "" on success, else why not.
    std::string bind(std::shared_ptr<const AnimatorController> c);
    // Advances by `dt` seconds of game time, applies the pose and fires events.
    void advance(float dt);

    void on_create() override;
    void on_enable() override;

    static void register_type(Registry& r);

private:
    struct Part {
        Ref<SceneObject> object;
        Vec3 rest_position{0};
        Quat rest_rotation{1, 0, 0, 0};
        Vec3 rest_scale{1};
    };
    struct EventTarget {
        Ref<Component> component;
        const OpInfo* op;
        Value argument;
    };
    // A part's sampled position, rotation (Euler) and scale, where a track sets them.
    struct Sampled {
        bool set[3] = {false, false, false};
        Vec3 value[3];
    };
    void apply_pose();
    void pose_model();
    void sample_layer(const AnimatorPlayback::Layer& layer, std::vector<Sampled>& out) const;
    void fire(const AnimatorPlayback::FiredEvent& e);
    void warn(const std::string& what) const;

    std::unique_ptr<AnimatorPlayback> playback_;
    std::vector<Part> parts_;
    std::vector<std::vector<int>> track_parts_;                  // [state][track] -> part index
    std::vector<std::vector<std::vector<EventTarget>>> events_;  // [state][event] -> targets
    Ref<ModelRenderer> model_;      // posed by the states' model clips, when there is one
    std::vector<int> model_clips_;  // [state] -> clip of the model, -1 for none
    mutable std::set<std::string> warned_;
    // Scratch kept from frame to frame, so a frame allocates nothing.
    std::vector<AnimatorPlayback::FiredEvent> fired_;
    std::vector<Sampled> now_, before_;
    unsigned bindings_ = 0;  // calls of bind(), so firing events can tell it was rebound
};

}  // namespace horda
