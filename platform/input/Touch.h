#pragma once
#include "platform/core/Math.h"

namespace horda {

// What a finger did since the previous frame. Ended and Canceled are seen for exactly
// one frame; the touch is gone from the list on the frame after.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* touch_phase_name(TouchPhase phase);

// One finger on the screen, as the game sees it during one frame.
// Positions are in drawable pixels with the origin at the BOTTOM-LEFT corner of the
// screen, y growing upwards (the same convention as the mouse position and the UI).
struct Touch {
    int id = 0;        // small number, the lowest one free when the finger went down
    Vec2 position{0};  // pixels, origin bottom-left
    Vec2 delta{0};     // movement since the previous frame, pixels (0 on Began)
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace horda
