#pragma once
#include "platform/physics/Collider.h"

namespace horda {

// A box around `center`.
// Level-data keys: those of every collider, and
//   "size": [1,1,1]  -- full edge lengths in the object's local space
class BoxCollider : public Collider {
public:
    Vec3 size{1};

    std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const override;
    static void register_type(Registry& r);
};

}  // namespace horda
