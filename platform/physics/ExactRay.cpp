/*
 * Finds where a ray segment first enters a shape, as a fraction of its length with a world-space
 * normal. The ray is moved into the shape's local space, tested there in double precision, and the
 * normal is rotated back; compounds recurse into their children, and other shapes go to Bullet.
 * `hit.fraction` is both limit and result: it must be set before the call, and only a nearer hit
 * overwrites it. One `ExactHit` can therefore be passed over many shapes and ends up with the
 * nearest hit.
 */
#include "platform/physics/ExactRay.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include <glm/glm.hpp>

namespace horda {

namespace {

// Computed in double: on a ray hundreds of metres long, the float terms of the
// quadratics cancel to centimetres.
using D3 = glm::dvec3;

D3 d3(const btVector3& v) { return D3(v.x(), v.y(), v.z()); }
btVector3 bt3(const D3& v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }

// Ray p + t d (t in [0, 1]) in the shape's local space.
struct LocalRay {
    // `d` is the whole segment, not a unit vector, so t is directly the hit fraction.
    D3 p, d;
};

// Entry into an axis-aligned box of half extents `h`; false when missed or starting inside.
bool ray_box(const LocalRay& r, const D3& h, double limit, double& t_out, D3& n_out) {
    // Each axis gives an interval of t between its two faces; the box is entered at the latest
    // entry if that precedes the earliest exit. With h = 1, p = (-3, 0, 0) and d = (4, 0, 0), x
    // gives 0.5 to 1, so t is 0.5 and the normal is (-1, 0, 0).
    double t_enter = -1e300, t_exit = 1e300;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        // Parallel to these faces, the ray is either outside them for its whole length or not
        // limited by them; dividing by a zero component could give NaN.
        if (std::abs(r.d[k]) < 1e-15) {
            if (r.p[k] < -h[k] || r.p[k] > h[k]) return false;
            continue;
        }
        double a = (-h[k] - r.p[k]) / r.d[k];
        double b = (h[k] - r.p[k]) / r.d[k];
        // A ray running in the negative direction meets the positive face first.
        if (a > b) std::swap(a, b);
        if (a > t_enter) {
            t_enter = a;
            axis = k;
        }
        t_exit = std::min(t_exit, b);
        if (t_enter > t_exit) return false;
    }
    if (axis < 0 || t_enter < 0 || t_enter >= limit) return false;  // inside, behind, or too far
    t_out = t_enter;
    n_out = D3(0);
    // The face entered looks against the ray.
    n_out[axis] = r.d[axis] > 0 ? -1.0 : 1.0;
    return true;
}

// Entry into a sphere of radius `radius` around `c`, from the ray's closest approach
// (no cancellation between two large squares).
bool ray_sphere(const LocalRay& r, const D3& c, double radius, double limit, double& t_out, D3& n_out) {
    const D3 m = r.p - c;
    const double len = glm::length(r.d);
    // A zero-length ray is refused here too, before the division by `len`.
    if (len <= 0 || glm::dot(m, m) <= radius * radius) return false;  // starts inside
    const D3 u = r.d / len;
    const double along = -glm::dot(m, u);  // distance to the closest approach
    const D3 off = m + u * along;
    const double miss2 = glm::dot(off, off);
    if (miss2 > radius * radius) return false;
    // Steps back from the closest approach by half the chord. From (-5, 0, 0) along (10, 0, 0) at
    // a sphere of radius 1 around the origin, `along` is 5, the half chord 1, and t = (5 - 1) / 10
    // = 0.4.
    const double t = (along - std::sqrt(radius * radius - miss2)) / len;
    if (t < 0 || t >= limit) return false;
    t_out = t;
    n_out = (m + r.d * t) / radius;
    return true;
}

// Entry into a capsule: radius `radius` around the segment ±`half` on `axis`.
bool ray_capsule(const LocalRay& r, int axis, double half, double radius, double limit, double& t_out,
                 D3& n_out) {
    // Starting inside: the start point within `radius` of the segment.
    D3 closest(0);
    closest[axis] = std::clamp(r.p[axis], -half, half);
    if (glm::dot(r.p - closest, r.p - closest) <= radius * radius) return false;
    bool found = false;
    double best = limit;
    // The side: a circle in the plane across the axis.
    D3 p2 = r.p, d2 = r.d;
    // Dropping the axis component leaves a flat circle test whose t is still the fraction of the
    // full ray.
    p2[axis] = 0;
    d2[axis] = 0;
    const double len2 = glm::length(d2);
    // A ray along the axis cannot enter through the side, only through a cap.
    if (len2 > 1e-15) {
        const D3 u = d2 / len2;
        const double along = -glm::dot(p2, u);
        const D3 off = p2 + u * along;
        const double miss2 = glm::dot(off, off);
        if (miss2 <= radius * radius) {
            const double t = (along - std::sqrt(radius * radius - miss2)) / len2;
            const double y = r.p[axis] + r.d[axis] * t;
            // Beyond the straight part the side is an endless cylinder, so such a hit is left to
            // the caps.
            if (t >= 0 && t < best && y >= -half && y <= half) {
                best = t;
                n_out = (p2 + d2 * t) / radius;
                found = true;
            }
        }
    }
    // The two caps.
    for (double side : {-half, half}) {
        D3 c(0);
        c[axis] = side;
        double t;
        D3 n;
        // `best` as the limit means a cap must be nearer than what was found already.
        if (ray_sphere(r, c, radius, best, t, n)) {
            const double y = r.p[axis] + r.d[axis] * t;
            // Only the outer half of each cap sphere is surface. With half and radius 0.5 on y, a
            // ray from y = 3 down to -1 meets the lower sphere at y = 0, which is refused, and the
            // upper one at y = 1, giving t = 0.5. With `half` 0 both spheres coincide and any hit
            // counts.
            if ((side < 0 && y <= -half) || (side > 0 && y >= half) || half == 0) {
                best = t;
                n_out = n;
                found = true;
            }
        }
    }
    if (found) t_out = best;
    return found;
}

// Bullet's own test, for the shapes without an analytic one here.
struct SingleResult : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        // Bullet may report several triangles in any order; the returned fraction is its new
        // limit, so the nearest one remains.
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normal_in_world ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool exact_ray_test(const btCollisionShape& shape, const btTransform& world, const btVector3& from,
                    const btVector3& to, ExactHit& hit,
                    const std::function<bool(const btCollisionShape& child)>& accept_child) {
    const int type = shape.getShapeType();
    if (type == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        bool found = false;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btCollisionShape& child = *compound.getChildShape(i);
            if (accept_child && !accept_child(child)) continue;
            // Each hit lowers `hit.fraction`, so a later child must be nearer to replace it. The
            // inner call sets `hit.child` to -1, hence the index is written afterwards.
            // `accept_child` is asked about direct children only.
            if (exact_ray_test(child, world * compound.getChildTransform(i), from, to, hit, nullptr)) {
                hit.child = i;
                found = true;
            }
        }
        return found;
    }
    const btTransform inverse = world.inverse();
    // The start takes the full inverse transform, the direction only its rotation, since a
    // translation would bend it.
    const LocalRay r{d3(inverse * from), d3(inverse.getBasis() * (to - from))};
    double t = 0;
    D3 n(0);
    bool found = false;
    switch (type) {
        case BOX_SHAPE_PROXYTYPE:
            found = ray_box(r, d3(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()),
                            hit.fraction, t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            found = ray_sphere(r, D3(0), static_cast<const btSphereShape&>(shape).getRadius(), hit.fraction,
                               t, n);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            found = ray_capsule(r, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(),
                                hit.fraction, t, n);
            break;
        }
        default: {
            // Triangle meshes and anything else: Bullet's test on a stand-in object.
            btCollisionObject stand_in;
            stand_in.setCollisionShape(const_cast<btCollisionShape*>(&shape));
            stand_in.setWorldTransform(world);
            SingleResult result;
            // Starting from the current limit lets Bullet skip whatever lies farther away.
            result.m_closestHitFraction = hit.fraction;
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), &stand_in, &shape,
                                            world, result);
            if (!result.hasHit() || result.m_closestHitFraction >= hit.fraction) return false;
            hit.fraction = result.m_closestHitFraction;
            hit.normal = result.normal.normalized();
            hit.child = -1;
            return true;
        }
    }
    // A miss leaves `hit` untouched, so the nearest hit of earlier calls survives.
    if (!found) return false;
    hit.fraction = static_cast<float>(t);
    hit.normal = (world.getBasis() * bt3(n)).normalized();
    hit.child = -1;
    return true;
}

bool exact_ray_test(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                    ExactHit& hit, const std::function<bool(const btCollisionShape& child)>& accept_child) {
    const btCollisionShape* shape = object.getCollisionShape();
    return shape && exact_ray_test(*shape, object.getWorldTransform(), from, to, hit, accept_child);
}

}  // namespace horda
