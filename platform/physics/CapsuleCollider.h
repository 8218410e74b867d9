#pragma once
#include "platform/physics/Collider.h"

namespace horda {

// A capsule around `center` along one local axis. `height` is the full length,
// caps included (a height below 2 × radius gives a sphere).
// Level-data keys: those of every collider, and
//   "radius": 0.5, "height": 2,
//   "direction": 1  -- axis: 0 = X, 1 = Y, 2 = Z
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::unique_ptr<btCollisionShape> make_shape(const Vec3& scale) const override;
    static void register_type(Registry& r);
};

}  // namespace horda
