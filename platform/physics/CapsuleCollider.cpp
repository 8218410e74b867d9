/*
 * Builds the Bullet capsule for a collider's radius, height and axis at a given world scale, and
 * registers those three fields as level data.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Registry.h"

namespace horda {

std::unique_ptr<btCollisionShape> CapsuleCollider::make_shape(const Vec3& scale) const {
    const int axis = std::clamp(direction, 0, 2);
    const Vec3 s = glm::abs(scale);
    const float along = s[axis];
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(0.001f, radius * across);
    // Bullet wants only the straight part, without caps. Radius 0.5, height 2 along Y at scale (1,
    // 3, 2): r = 0.5 * 2 = 1, cylinder = 2 * 3 - 2 * 1 = 4.
    const float cylinder = std::max(0.0f, height * along - 2 * r);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

void CapsuleCollider::register_type(Registry& r) {
    r.component<CapsuleCollider>("CapsuleCollider")
        .inherit("Collider")
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

}  // namespace horda
