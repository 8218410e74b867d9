/*
 * Turns a target frame rate into a running deadline and the wait left until it.
 */
#include "platform/app/FramePacer.h"

#include <algorithm>

namespace horda {

double FramePacer::delay(double frame_start, double now, int frames_per_second) {
    if (frames_per_second <= 0) {
        reset();
        return 0;
    }
    const double period = 1.0 / frames_per_second;
    if (next_start_ < 0) next_start_ = frame_start;
    next_start_ += period;
    // At 50 frames per second, a deadline 0.03 s past restarts at now; one 0.01 s past is kept.
    if (next_start_ < now - period) next_start_ = now;  // far behind: do not rush
    return std::max(0.0, next_start_ - now);
}

}  // namespace horda
