/*
 * Tests a sphere against a box, sphere or capsule through the distance from its centre to the
 * nearest point of the box, the sphere's centre or the capsule's inner segment. Working in the
 * shape's local space turns that search into a clamp per axis. Squared distances are compared,
 * which needs no root.
 */
#include "platform/physics/ExactOverlap.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace horda {

std::optional<bool> exact_sphere_touches(const btCollisionShape& shape, const btTransform& world,
                                         const btVector3& centre, btScalar radius) {
    const btVector3 p = world.invXform(centre);  // the centre in the shape's own space
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // A centre inside the box is its own nearest point, at distance 0. With half extents
            // of 1, a centre at (3, 0, 0) clamps to (1, 0, 0), so a radius of 2 just touches.
            const btVector3 nearest(std::clamp(p.x(), -half.x(), half.x()),
                                    std::clamp(p.y(), -half.y(), half.y()),
                                    std::clamp(p.z(), -half.z(), half.z()));
            return (p - nearest).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return p.length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            const btScalar half = capsule.getHalfHeight();
            btVector3 nearest(0, 0, 0);
            nearest[axis] = std::clamp(p[axis], -half, half);
            const btScalar reach = radius + capsule.getRadius();
            return (p - nearest).length2() <= reach * reach;
        }
        default: return std::nullopt;
    }
}

}  // namespace horda
