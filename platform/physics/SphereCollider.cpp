/*
 * Builds the Bullet sphere for a collider's radius and scale, and registers that radius as level
 * data.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Registry.h"

namespace horda {

std::unique_ptr<btCollisionShape> SphereCollider::make_shape(const Vec3& scale) const {
    const Vec3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero scale from giving a zero
    // radius.
    const float r = std::max(0.001f, radius * std::max(s.x, std::max(s.y, s.z)));
    return std::make_unique<btSphereShape>(r);
}

void SphereCollider::register_type(Registry& r) {
    r.component<SphereCollider>("SphereCollider")
        .inherit("Collider")
        .field("radius", &SphereCollider::radius);
}

}  // namespace horda
