/*
 * Registers the four direction links as level data fields; the component only holds them and does
 * no navigation itself.
 */
#include "platform/ui/FocusLinks.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace horda {

void FocusLinks::register_type(Registry& r) {
    r.component<FocusLinks>("FocusLinks")
        .field("up", &FocusLinks::up)
        .field("down", &FocusLinks::down)
        .field("left", &FocusLinks::left)
        .field("right", &FocusLinks::right);
}

}  // namespace horda
