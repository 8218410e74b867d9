#pragma once

namespace horda {

// Game time. Frame time = unscaled frame time (capped) × time scale; a time scale
// of 0 freezes game time: delayed calls, routine waits, fixed steps and everything
// scaled by frame time stand still, while per-frame steps keep running.
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaxUnscaledDelta = 1.0f / 3.0f;
    static constexpr int kMaxFixedStepsPerFrame = 5;

    float delta() const { return in_fixed_step_ ? kFixedDelta : delta_; }
    float unscaled_delta() const { return unscaled_delta_; }
    float fixed_delta() const { return kFixedDelta; }
    float scale() const { return scale_; }
    void set_scale(float s) { scale_ = s < 0 ? 0 : s; }
    double time() const { return time_; }  // game time since the world started
    double unscaled_time() const { return unscaled_time_; }
    long long frame() const { return frame_; }
    bool in_fixed_step() const { return in_fixed_step_; }

    // Engine side.
    void begin_frame(float unscaled);
    void set_in_fixed_step(bool b) { in_fixed_step_ = b; }
    float& fixed_accumulator() { return accumulator_; }

private:
    float delta_ = 0;
    float unscaled_delta_ = 0;
    float scale_ = 1;
    double time_ = 0;
    double unscaled_time_ = 0;
    long long frame_ = 0;
    bool in_fixed_step_ = false;
    float accumulator_ = 0;
};

}  // namespace horda
