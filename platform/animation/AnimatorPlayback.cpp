/*
 * Plays an animator's states over time: an advance moves the current state and the one fading out,
 * collects the events they pass, then looks for a transition. Setters only store parameter values,
 * which are read at the next advance outside a fade. Requested fades and transitions both go
 * through start, which turns the current layer into the source, or drops it for a cut, and begins
 * the new state at time 0.
 */
#include "platform/animation/AnimatorPlayback.h"

#include <algorithm>
#include <cmath>

namespace horda {

namespace {
// A state's first step starts just before 0 so that events at time 0 fire.
constexpr double kBeforeStart = -1e-9;
}  // namespace

AnimatorPlayback::AnimatorPlayback(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    reset();
}

void AnimatorPlayback::reset() {
    values_.clear();
    // Values stay parallel to the controller's parameters, so one index serves both; a trigger
    // starts unset whatever its default_value says.
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(!p.trigger && p.default_value);
    current_ = Layer{controller_->default_state, 0, true};
    source_ = Layer{};
    fade_elapsed_ = fade_duration_ = 0;
}

bool AnimatorPlayback::set_trigger(const std::string& name) {
    const int i = controller_->find_parameter(name);
    if (i < 0 || !controller_->parameters[i].trigger) return false;
    values_[i] = true;
    return true;
}

bool AnimatorPlayback::reset_trigger(const std::string& name) {
    const int i = controller_->find_parameter(name);
    if (i < 0 || !controller_->parameters[i].trigger) return false;
    values_[i] = false;
    return true;
}

bool AnimatorPlayback::set_bool(const std::string& name, bool value) {
    const int i = controller_->find_parameter(name);
    if (i < 0 || controller_->parameters[i].trigger) return false;
    values_[i] = value;
    return true;
}

std::optional<bool> AnimatorPlayback::get_bool(const std::string& name) const {
    const int i = controller_->find_parameter(name);
    if (i < 0 || controller_->parameters[i].trigger) return std::nullopt;
    return values_[i];
}

void AnimatorPlayback::start(int state, float seconds) {
    if (seconds > 0) {
        // Must be copied before current_ is overwritten below; the copy keeps its play time, so
        // the old state goes on playing while it fades.
        source_ = current_;  // a fade that was running is cut short: its target fades out
        fade_elapsed_ = 0;
        fade_duration_ = seconds;
    } else {
        source_ = Layer{};
        fade_elapsed_ = fade_duration_ = 0;
    }
    current_ = Layer{state, 0, true};
}

// Ignores conditions and exit times and leaves set triggers as they are; a negative fade counts as
// a cut.
bool AnimatorPlayback::cross_fade(const std::string& state, float seconds) {
    const int i = controller_->find_state(state);
    if (i < 0) return false;
    start(i, std::max(0.0f, seconds));
    return true;
}

float AnimatorPlayback::fade_weight() const {
    if (!in_transition() || fade_duration_ <= 0) return 1.0f;
    return std::clamp(fade_elapsed_ / fade_duration_, 0.0f, 1.0f);
}

float AnimatorPlayback::normalized(const Layer& layer, double t) const {
    const AnimationClip* clip = controller_->states[layer.state].clip.get();
    if (!clip || clip->length <= 0) return 1.0f;  // a pose without duration is always done
    return static_cast<float>(t / clip->length);
}

void AnimatorPlayback::step(Layer& layer, double dt, std::vector<FiredEvent>* fired, double& from,
                            double& to) const {
    const AnimatorStateInfo& state = controller_->states[layer.state];
    from = layer.at_start ? kBeforeStart : layer.time;
    layer.time += dt * state.speed;
    layer.at_start = false;
    to = layer.time;
    if (!fired || !state.clip) return;
    std::vector<std::pair<double, size_t>> passed;
    state.clip->passed_events(from, to, passed);
    for (const auto& [when, index] : passed) fired->push_back(FiredEvent{layer.state, index});
}

bool AnimatorPlayback::conditions_hold(const AnimatorTransition& t) const {
    // An empty list holds, which lets a transition depend on its exit time alone.
    for (const AnimatorCondition& c : t.conditions)
        if (values_[c.parameter] != c.value) return false;
    return true;
}

bool AnimatorPlayback::exit_time_reached(const AnimatorTransition& t, double from, double to) const {
    if (!t.has_exit_time) return true;
    const AnimationClip* clip = controller_->states[current_.state].clip.get();
    const float n_to = normalized(current_, to);
    // Play time is not wrapped, so an exit time of 1 or more counts whole loops: 2 is met from the
    // end of the second loop on.
    if (clip && clip->loop && clip->length > 0 && t.exit_time < 1) {
        // A looping state leaves at that point of any loop: when this step crossed it.
        const double n_from = std::max(from, 0.0) / clip->length;
        // With exit time 0.25, a step from 1.2 to 1.3 loops gives floor(0.95) = 0 and floor(1.05)
        // = 1: crossed. A state's first step compares directly, since exit time 0 would give equal
        // floors and be missed.
        return from < 0 ? n_to >= t.exit_time
                        : std::floor(n_from - t.exit_time) < std::floor(n_to - t.exit_time);
    }
    return n_to >= t.exit_time;
}

void AnimatorPlayback::advance(float dt, std::vector<FiredEvent>& fired) {
    if (dt <= 0) return;
    double from = 0, to = 0;
    if (in_transition()) {
        double sf = 0, st = 0;
        step(source_, dt, &fired, sf, st);
    }
    step(current_, dt, &fired, from, to);
    if (in_transition()) {
        // Fades count `dt` as given; a state's speed changes only its own clip time.
        fade_elapsed_ += dt;
        if (fade_elapsed_ >= fade_duration_) {
            source_ = Layer{};
            fade_elapsed_ = fade_duration_ = 0;
        }
        // The step that ends the fade returns here too. Triggers set meanwhile stay set, but a
        // loop's exit point passed during the fade has to come round again.
        return;  // transitions wait for the fade to end
    }
    for (const int i : controller_->tried_from[static_cast<size_t>(current_.state)]) {
        const AnimatorTransition& t = controller_->transitions[static_cast<size_t>(i)];
        if (!conditions_hold(t) || !exit_time_reached(t, from, to)) continue;
        // Clears only the triggers of the transition taken; others stay set for later advances.
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->parameters[c.parameter].trigger) values_[c.parameter] = false;  // consumed
        start(t.to, t.duration);
        return;
    }
}

}  // namespace horda
