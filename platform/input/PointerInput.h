#pragma once
#include "platform/core/Math.h"

namespace horda {

// A press, drag or release for the UI. Mouse buttons use negative ids (left -1,
// right -2, middle -3), fingers their own touch id. Positions in pixels, origin bottom-left.
struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int id = 0;
    Vec2 position{0};
};

inline constexpr int mouse_pointer_id(int button) { return -(button + 1); }

}  // namespace horda
