/*
 * Binds the navmesh marker's two flags to their level-data keys; no other behaviour is implemented
 * here.
 */
#include "platform/navigation/NavMeshStatic.h"

#include "platform/core/Registry.h"

namespace horda {

void NavMeshStatic::register_type(Registry& r) {
    r.component<NavMeshStatic>("NavMeshStatic")
        .field("walkable", &NavMeshStatic::walkable)
        .field("includeChildren", &NavMeshStatic::include_children);
}

}  // namespace horda
