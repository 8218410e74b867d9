#pragma once
// The running state machine of one animator: parameter values, the current state
// and its play time, and the state being faded out. Knows nothing of scene objects;
// the Animator component applies what it samples.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace horda {

class AnimatorPlayback {
public:
    struct Layer {
        int state = -1;
        double time = 0;       // play time in the state, seconds of clip time (unwrapped)
        bool at_start = true;  // events at time 0 have not fired yet
    };
    struct FiredEvent {
        int state;
        size_t event;  // index into that state's clip events
    };

    explicit AnimatorPlayback(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController& controller() const { return *controller_; }

    // Default state at its start, parameters at their start values.
    void reset();

    // False when there is no parameter of that name and kind.
    bool set_trigger(const std::string& name);
    bool reset_trigger(const std::string& name);
    bool set_bool(const std::string& name, bool value);
    std::optional<bool> get_bool(const std::string& name) const;

    // Starts `state` from its beginning at once, fading the current pose out over
    // `seconds` (0: a cut). Also restarts the state that plays now. False for an unknown state.
    bool cross_fade(const std::string& state, float seconds);
    bool play(const std::string& state) { return cross_fade(state, 0); }

    // Advances by `dt` seconds (scaled by each state's speed), collects the events
    // passed on the way, then takes the first transition whose conditions hold.
    // Nothing happens for dt <= 0.
    void advance(float dt, std::vector<FiredEvent>& fired);

    const Layer& current() const { return current_; }
    // The state fading out (state -1 when no fade runs).
    const Layer& source() const { return source_; }
    bool in_transition() const { return source_.state >= 0; }
    // Weight of the current state in the pose: 0 at a fade's start, 1 outside fades.
    float fade_weight() const;
    const std::string& current_state_name() const { return controller_->states[current_.state].name; }
    float normalized_time() const { return normalized(current_, current_.time); }

private:
    void step(Layer& layer, double dt, std::vector<FiredEvent>* fired, double& from, double& to) const;
    float normalized(const Layer& layer, double t) const;
    bool conditions_hold(const AnimatorTransition& t) const;
    bool exit_time_reached(const AnimatorTransition& t, double from, double to) const;
    void start(int state, float seconds);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> values_;  // per parameter: boolean value, or trigger set
    Layer current_;
    Layer source_;
    float fade_elapsed_ = 0;
    float fade_duration_ = 0;
};

}  // namespace horda
