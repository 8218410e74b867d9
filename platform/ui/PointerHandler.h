#pragma once
// Pointer notifications of the UI toolkit. A component that also derives from
// PointerHandler receives the events of the pointers that pressed its object (or a
// child graphic of it without a handler of its own).
#include "platform/core/Math.h"

namespace horda {

// Pointer identifiers: mouse buttons are negative, fingers carry their own id.
namespace pointer_ids {
inline constexpr int kMouseLeft = -1;
inline constexpr int kMouseRight = -2;
inline constexpr int kMouseMiddle = -3;
}  // namespace pointer_ids

struct PointerEvent {
    Vec2 position{0};        // screen pixels, origin bottom-left
    int pointer_id = 0;
    Vec2 delta{0};           // movement since the previous event of this pointer
    Vec2 press_position{0};  // where the pointer went down
};

// Order for one press: down; then, once the pointer has moved past the drag
// threshold, drag for every move; on release: drag (if it moved), up, end of drag
// (if it dragged) and click (when released over the object it pressed).
// Up and end of drag reach the pressed object even if it was hidden meanwhile, so
// every down has its up.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void on_pointer_down(const PointerEvent&) {}
    virtual void on_pointer_up(const PointerEvent&) {}
    virtual void on_drag(const PointerEvent&) {}
    virtual void on_end_drag(const PointerEvent&) {}
    virtual void on_pointer_click(const PointerEvent&) {}
};

}  // namespace horda
