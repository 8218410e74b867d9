#pragma once
// Keeps frames to a target rate: after each frame it says how long to wait before
// the next one starts. Deadlines advance by whole periods so the average rate holds
// when single waits over- or undershoot; after a frame that ran more than a period
// late the schedule starts afresh instead of rushing to catch up.
namespace horda {

class FramePacer {
public:
    // Seconds to wait, once the frame that began at `frame_start` is done at `now`
    // (seconds on any steady clock), before the next frame begins.
    // `frames_per_second` <= 0: no limit (returns 0).
    double delay(double frame_start, double now, int frames_per_second);
    // Forgets the schedule (after a pause): the next frame starts a new one.
    void reset() { next_start_ = -1; }

private:
    double next_start_ = -1;
};

}  // namespace horda
