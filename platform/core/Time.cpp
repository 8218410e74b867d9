/*
 * Advances both clocks once per frame; a 0.5 s hitch counts as 1/3 s before scaling.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace horda {

void Time::begin_frame(float unscaled) {
    unscaled = std::clamp(unscaled, 0.0f, kMaxUnscaledDelta);
    unscaled_delta_ = unscaled;
    delta_ = unscaled * scale_;
    time_ += delta_;
    unscaled_time_ += unscaled;
    ++frame_;
}

}  // namespace horda
