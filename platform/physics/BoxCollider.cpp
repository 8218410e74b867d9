#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Registry.h"
#include "platform/physics/BulletMath.h"

namespace horda {

std::unique_ptr<btCollisionShape> BoxCollider::make_shape(const Vec3& scale) const {
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(0.001f));
    auto shape = std::make_unique<btBoxShape>(to_bt(half));
    // Bullet pads boxes with a margin inside the extents; keep it small for thin walls.
    shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return shape;
}

void BoxCollider::register_type(Registry& r) {
    r.component<BoxCollider>("BoxCollider").inherit("Collider").field("size", &BoxCollider::size);
}

}  // namespace horda
