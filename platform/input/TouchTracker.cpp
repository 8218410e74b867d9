#include "platform/input/TouchTracker.h"

#include <algorithm>

namespace horda {

const char* touch_phase_name(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

TouchTracker::Live* TouchTracker::find_down(int id) {
    for (Live& t : live_)
        if (t.id == id && !t.ended) return &t;
    return nullptr;
}

const TouchTracker::Live* TouchTracker::find_down(int id) const {
    for (const Live& t : live_)
        if (t.id == id && !t.ended) return &t;
    return nullptr;
}

bool TouchTracker::is_down(int id) const { return find_down(id) != nullptr; }

Vec2 TouchTracker::position_of(int id) const {
    const Live* t = find_down(id);
    return t ? t->position : Vec2(0);
}

void TouchTracker::down(int id, Vec2 position) {
    if (find_down(id)) {  // a repeated down of a finger already down: a move
        move(id, position);
        return;
    }
    // An earlier finger with the same id may still wait to show Ended: it keeps its own entry.
    Live t;
    t.id = id;
    t.position = position;
    t.published_position = position;
    live_.push_back(t);
}

void TouchTracker::move(int id, Vec2 position) {
    Live* t = find_down(id);
    if (!t) return;  // motion of a finger we never saw go down (lost event): ignored
    t->position = position;
    t->moved = true;
}

void TouchTracker::up(int id, Vec2 position) {
    Live* t = find_down(id);
    if (!t) return;
    if (t->position != position) t->moved = true;
    t->position = position;
    t->ended = true;
}

void TouchTracker::cancel(int id) {
    if (Live* t = find_down(id)) {
        t->ended = true;
        t->canceled = true;
    }
}

std::vector<Touch> TouchTracker::cancel_all() {
    std::vector<Touch> canceled;
    for (Live& t : live_) {
        if (!t.ended) {
            t.ended = true;
            t.canceled = true;
            canceled.push_back(Touch{t.id, t.position, Vec2(0), TouchPhase::Canceled});
        }
    }
    return canceled;
}

void TouchTracker::publish() {
    live_.erase(std::remove_if(live_.begin(), live_.end(), [](const Live& t) { return t.final_published; }),
                live_.end());
    published_.clear();
    for (Live& t : live_) {
        Touch out;
        out.id = t.id;
        out.position = t.position;
        if (t.is_new) {
            // A finger that went down (and maybe already lifted) since the last frame
            // shows Began first; its Ended, if any, comes on the next frame.
            out.phase = TouchPhase::Began;
        } else if (t.ended) {
            out.phase = t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            out.delta = t.position - t.published_position;
            t.final_published = true;
        } else {
            out.delta = t.position - t.published_position;
            out.phase = (t.moved && out.delta != Vec2(0)) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        t.is_new = false;
        t.moved = false;
        t.published_position = t.position;
        published_.push_back(out);
    }
}

}  // namespace horda
