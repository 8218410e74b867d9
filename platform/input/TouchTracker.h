#pragma once
#include <vector>

#include "platform/input/Touch.h"

namespace horda {

// Turns finger events (down / move / up / cancel, in any number between two frames)
// into the per-frame touch list with phases. Events accumulate; publish() makes them
// the frame's state. The list keeps the order in which the fingers went down.
class TouchTracker {
public:
    void down(int id, Vec2 position);
    void move(int id, Vec2 position);
    void up(int id, Vec2 position);
    void cancel(int id);
    // Cancels every finger that is down; returns them (id and last position).
    std::vector<Touch> cancel_all();

    // Starts a new frame: the touches of the previous frame that ended are removed,
    // the others get their phase and delta from what happened since.
    void publish();

    const std::vector<Touch>& touches() const { return published_; }
    // True while a finger with this id is down (events not yet published included).
    bool is_down(int id) const;
    // Last known position of a finger that is down ((0, 0) when none).
    Vec2 position_of(int id) const;

private:
    struct Live {
        int id = 0;
        Vec2 position{0};
        Vec2 published_position{0};
        bool is_new = true;  // not yet published
        bool moved = false;
        bool ended = false;
        bool canceled = false;
        bool final_published = false;  // Ended/Canceled was shown: drop on the next publish
    };
    Live* find_down(int id);
    const Live* find_down(int id) const;

    std::vector<Live> live_;
    std::vector<Touch> published_;
};

}  // namespace horda
