/*
 * Connects a doorway component to level data and passes a change of its state on to the navigation
 * system. The "open" field is bound to open_ itself, so only set_open() reaches apply_gate().
 */
#include "platform/navigation/NavMeshGate.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"

namespace horda {

void NavMeshGate::register_type(Registry& r) {
    r.component<NavMeshGate>("NavMeshGate")
        .field("center", &NavMeshGate::center)
        .field("size", &NavMeshGate::size)
        .field("open", &NavMeshGate::open_)
        .op("set_open", &NavMeshGate::SetOpen);
}

void NavMeshGate::set_open(bool open) {
    if (open == open_) return;
    open_ = open;
    // Without a navigation system only the flag changes; install() reads it when a mesh is put in
    // place.
    if (NavigationSystem* nav = world().system<NavigationSystem>()) nav->apply_gate(*this);
}

}  // namespace horda
