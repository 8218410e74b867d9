#pragma once
#include "platform/core/Math.h"

namespace horda {

// Implemented by components that take the 2D value of the action "Move" from the
// PlayerInput component on their object. Called when the value changes.
class MoveActionReceiver {
public:
    virtual ~MoveActionReceiver() = default;
    virtual void on_move(Vec2 value) = 0;
};

}  // namespace horda
