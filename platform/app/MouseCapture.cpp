/*
 * Requires every condition at once; one failing lets the mouse go.
 */
#include "platform/app/MouseCapture.h"

namespace horda {

bool should_capture_mouse(const MouseCaptureConditions& c) {
    return c.scene_asks && c.window_focused && !c.app_paused && c.time_scale > 0;
}

}  // namespace horda
