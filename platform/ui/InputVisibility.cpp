/*
 * Decides from the device in use and the state of other objects whether the targets show.
 */
#include "platform/ui/InputVisibility.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace horda {

void InputVisibility::register_type(Registry& r) {
    r.component<InputVisibility>("InputVisibility")
        .field("targets", &InputVisibility::targets)
        .field("shown_with", &InputVisibility::shown_with)
        .field("also_while", &InputVisibility::also_while);
}

// A listed device is enough by itself; otherwise one active `also_while` object suffices, and null
// references are skipped. With both lists empty the answer is false.
bool InputVisibility::shows(InputDevice device) const {
    if (std::find(shown_with.begin(), shown_with.end(), device) != shown_with.end()) return true;
    return std::any_of(also_while.begin(), also_while.end(),
                       [](const Ref<SceneObject>& o) { return o && o->active_in_hierarchy(); });
}

}  // namespace horda
