#pragma once
// Exact ray tests against the shapes the colliders build. Bullet's own ray test on
// convex shapes converges iteratively: on rays much longer than the shape it reports
// the hit centimetres off, or misses a small box outright while hitting one behind
// it (measured in bench/physics.cpp). Boxes, spheres and capsules are intersected
// analytically here, compounds child by child; other shapes (triangle meshes, whose
// ray test is exact) go through Bullet's rayTestSingle.
//
// As in Bullet and in the usual engines, a ray that starts inside a convex shape does
// not hit that shape.
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <functional>

class btCollisionObject;
class btCollisionShape;

namespace horda {

struct ExactHit {
    float fraction = 1;         // along from → to
    btVector3 normal{0, 0, 0};  // world space, against the ray
    int child = -1;             // compound child index, or -1
};

// The first entry of the segment `from` → `to` into `shape` placed at `world`, closer
// than `hit.fraction`; `hit` is updated when found. `accept_child` filters compound
// children (null: all).
bool exact_ray_test(const btCollisionShape& shape, const btTransform& world, const btVector3& from,
                    const btVector3& to, ExactHit& hit,
                    const std::function<bool(const btCollisionShape& child)>& accept_child = nullptr);

// The same against a whole collision object (its shape at its world transform).
bool exact_ray_test(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                    ExactHit& hit,
                    const std::function<bool(const btCollisionShape& child)>& accept_child = nullptr);

}  // namespace horda
