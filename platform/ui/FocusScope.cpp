/*
 * Registers the scope's two lists of objects as level data; no focus logic runs here.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace horda {

void FocusScope::register_type(Registry& r) {
    r.component<FocusScope>("FocusScope").field("first", &FocusScope::first).field("also", &FocusScope::also);
}

}  // namespace horda
