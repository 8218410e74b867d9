#pragma once
// Exact sphere tests against the shapes the colliders build, for overlap queries. Bullet's
// contact test runs a collision algorithm per candidate (a compound one for every body),
// about a microsecond each: a blast among a hundred pieces paid more for that than for
// anything else in its frame. Boxes, spheres and capsules are tested analytically here;
// other shapes (triangle meshes, compounds) are left to Bullet.
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <optional>

class btCollisionShape;

namespace horda {

// Whether `shape` placed at `world` touches the sphere (closer than or at `radius` from
// `centre`, margins included, as Bullet's contact test counts it); nullopt for a shape
// this does not handle.
std::optional<bool> exact_sphere_touches(const btCollisionShape& shape, const btTransform& world,
                                         const btVector3& centre, btScalar radius);

}  // namespace horda
