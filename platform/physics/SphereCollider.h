#pragma once
#include "platform/physics/Collider.h"

namespace horda {

// A sphere around `center`; the largest axis of the object's scale scales it.
// Level-data keys: those of every collider, and
//   "radius": 0.5
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const override;
    static void register_type(Registry& r);
};

}  // namespace horda
