#pragma once
#include "platform/core/Component.h"

namespace horda {

class Registry;

// Marks level geometry for the navmesh: the (non-trigger) colliders of this object
// and, unless told otherwise, of every object below it. Boxes count as boxes, mesh
// colliders as their triangles, spheres and capsules as the boxes around them.
// Level-data keys:
//   "walkable": true         -- false: an obstacle only, never walked on
//   "includeChildren": true
class NavMeshStatic : public Component {
public:
    bool walkable = true;
    bool include_children = true;

    static void register_type(Registry& r);
};

}  // namespace horda
