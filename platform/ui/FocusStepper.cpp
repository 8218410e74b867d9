/*
 * Registers a stepper's three button references and tells whether a given button belongs to it.
 */
#include "platform/ui/FocusStepper.h"

#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

namespace horda {

void FocusStepper::register_type(Registry& r) {
    r.component<FocusStepper>("FocusStepper")
        .field("decrease", &FocusStepper::decrease)
        .field("increase", &FocusStepper::increase)
        .field("press", &FocusStepper::press);
}

bool FocusStepper::owns(const Button* b) const {
    // Without the null test, a null `b` would match any unset reference.
    return b && (decrease.get() == b || increase.get() == b || press.get() == b);
}

}  // namespace horda
