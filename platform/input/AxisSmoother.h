#pragma once

namespace horda {

// How a key-driven axis follows its keys: it moves towards the pressed direction at
// `sensitivity` units per second and falls back to 0 at `gravity` units per second.
// With `snap`, pressing the opposite direction first drops the value to 0, so a
// reversal does not have to travel back through the old direction.
struct AxisSmoothing {
    float sensitivity = 3;
    float gravity = 3;
    bool snap = true;
};

class AxisSmoother {
public:
    explicit AxisSmoother(AxisSmoothing smoothing = {}) : smoothing_(smoothing) {}

    // Advances by `dt` seconds towards `target` (-1, 0 or 1 for keys) and returns the value.
    float step(float target, float dt);
    float value() const { return value_; }
    void reset() { value_ = 0; }
    const AxisSmoothing& smoothing() const { return smoothing_; }

private:
    AxisSmoothing smoothing_;
    float value_ = 0;
};

}  // namespace horda
