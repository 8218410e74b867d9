#pragma once
#include <vector>

#include "platform/physics/Collider.h"

namespace horda {

// A static triangle mesh. Its triangles come from a component on the same object
// that provides a mesh (the mesh renderer), or else from its own fields. It always
// keeps its own collision object: on a rigid body it follows the body but never
// adds to its mass (Bullet cannot simulate concave meshes as moving bodies).
// Level-data keys: those of every collider ("center" offsets the mesh), and
//   "vertices": []   -- [[x,y,z], ...] in the object's local space, used when no
//   "triangles": []  -- mesh provider is present; three vertex indices per triangle
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const override;
    bool needs_own_object() const override { return true; }
    static void register_type(Registry& r);
};

}  // namespace horda
