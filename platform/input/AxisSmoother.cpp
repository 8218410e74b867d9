/*
 * Moves a stored value towards a clamped target by at most rate times dt per step, landing exactly
 * on the target instead of overshooting it.
 */
#include "platform/input/AxisSmoother.h"

#include <algorithm>
#include <cmath>

namespace horda {

namespace {
float move_towards(float from, float to, float max_step) {
    if (std::fabs(to - from) <= max_step) return to;
    return from + (to > from ? max_step : -max_step);
}
}  // namespace

float AxisSmoother::step(float target, float dt) {
    target = std::clamp(target, -1.0f, 1.0f);
    dt = std::max(dt, 0.0f);
    if (target != 0) {
        // From 0.5 towards -1 with sensitivity 3 and dt 0.1, the result is -0.3 with snap and 0.2
        // without.
        if (smoothing_.snap && value_ * target < 0) value_ = 0;
        value_ = move_towards(value_, target, smoothing_.sensitivity * dt);
    } else {
        value_ = move_towards(value_, 0, smoothing_.gravity * dt);
    }
    return value_;
}

}  // namespace horda
