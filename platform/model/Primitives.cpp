/*
 * Builds indexed triangle meshes for simple solids and flat rectangles, and fills in attributes
 * that a mesh lacks. Round shapes describe their outline as profile points, which are revolved
 * into bands of triangles, while flat faces are laid out as quads. Both routes append vertices
 * first and then triangles, because the winding is worked out from positions and normals already
 * in the mesh. Filling in attributes is a separate step that works on a mesh from any source and
 * trusts its winding instead.
 */
#include "platform/model/Primitives.h"

#include <algorithm>
#include <cmath>

namespace horda {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends a triangle, ordered so that it is clockwise seen from the side its
// vertices' normals point to (in left-handed coordinates cross(b - a, c - a) then
// points to the front).
void add_triangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // Callers need not care about vertex order. For the +X face of a box, the edges run along Z
    // and then Y, so the cross product points to -X and b and c are swapped; the -X face passes
    // the same axes and keeps its order.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t add_vertex(MeshData& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

// A point of a lathe profile: radius and height, and the normal in the (r, y) plane.
struct ProfilePoint {
    float r, y;
    float nr, ny;
};

// Revolves a connected profile (bottom to top) about +Y. A point with radius 0 is a
// pole: it gets one vertex per segment so every triangle is proper.
void lathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    // Written as i + 1 < size so that an empty profile does not wrap around; fewer than two points
    // add nothing.
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const ProfilePoint& p0 = profile[i];
        const ProfilePoint& p1 = profile[i + 1];
        // V follows the point's index, not its height: three points get 0, 0.5 and 1 however far
        // apart they are.
        const float v0 = static_cast<float>(i) / static_cast<float>(profile.size() - 1);
        const float v1 = static_cast<float>(i + 1) / static_cast<float>(profile.size() - 1);
        for (int s = 0; s < segments; ++s) {
            const float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
            // Vertices are not shared between segments, so the last one can end at u = 1 where the
            // first began at u = 0.
            auto vertex = [&](const ProfilePoint& p, float u, float v) {
                // A pole vertex sits at the middle angle of its segment for its normal.
                const float a = (p.r == 0 ? (u0 + u1) * 0.5f : u) * 2 * kPi;
                const Vec3 dir{std::sin(a), 0, std::cos(a)};
                const Vec3 n = glm::normalize(dir * p.nr + Vec3(0, p.ny, 0));
                return add_vertex(m, dir * p.r + Vec3(0, p.y, 0), n, {u, v});
            };
            const uint32_t a = vertex(p0, u0, v0), b = vertex(p0, u1, v0);
            const uint32_t c = vertex(p1, u1, v1), d = vertex(p1, u0, v1);
            // At a pole two corners of the quad coincide, so only the triangle that still has area
            // is added.
            if (p0.r == 0) {
                add_triangle(m, a, c, d);
            } else if (p1.r == 0) {
                add_triangle(m, a, b, c);
            } else {
                add_triangle(m, a, b, c);
                add_triangle(m, a, c, d);
            }
        }
    }
}

// The profile of a hemisphere ring set from angle `from` to `to` (radians from the
// south pole), centred at height `cy`.
void sphere_arc(std::vector<ProfilePoint>& out, float radius, float cy, float from, float to, int steps) {
    // Gives steps + 1 points, both ends included; steps must be at least 1, as it is a divisor.
    for (int i = 0; i <= steps; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / steps;
        const float r = std::sin(t), y = -std::cos(t);
        // The radius at a pole is set to exactly 0 because lathe() tests for equality, and the
        // sine of a rounded pi is not quite 0.
        out.push_back({i == 0 && from == 0 ? 0.0f : (i == steps && to >= kPi ? 0.0f : r * radius),
                       cy + y * radius, r, y});
    }
}

void add_quad(MeshData& m, const Vec3& center, const Vec3& axis_u, const Vec3& axis_v, const Vec3& normal) {
    const uint32_t a = add_vertex(m, center - axis_u - axis_v, normal, {0, 0});
    const uint32_t b = add_vertex(m, center + axis_u - axis_v, normal, {1, 0});
    const uint32_t c = add_vertex(m, center + axis_u + axis_v, normal, {1, 1});
    const uint32_t d = add_vertex(m, center - axis_u + axis_v, normal, {0, 1});
    add_triangle(m, a, b, c);
    add_triangle(m, a, c, d);
}

int at_least(int v, int minimum) { return std::max(v, minimum); }

}  // namespace

// Each face has its own four vertices, 24 in all, so that normals stay flat and the edges sharp.
MeshData make_box(const Vec3& size) {
    MeshData m;
    const Vec3 h = size * 0.5f;
    add_quad(m, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {1, 0, 0});
    add_quad(m, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, {-1, 0, 0});
    add_quad(m, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, 1, 0});
    add_quad(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, {0, -1, 0});
    add_quad(m, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, 1});
    add_quad(m, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, -1});
    return m;
}

MeshData make_sphere(float radius, int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> p;
    // Two rings are the least that give a surface: pole, equator, pole. One would leave just the
    // poles.
    sphere_arc(p, radius, 0, 0, kPi, at_least(rings, 2));
    lathe(m, p, at_least(segments, 3));
    return m;
}

MeshData make_cylinder(float radius, float height, int segments) {
    MeshData m;
    const float h = height * 0.5f;
    segments = at_least(segments, 3);
    // Caps and side are separate profiles because a profile point holds one normal, and the rim
    // needs two.
    lathe(m, {{0, -h, 0, -1}, {radius, -h, 0, -1}}, segments);
    lathe(m, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    lathe(m, {{radius, h, 0, 1}, {0, h, 0, 1}}, segments);
    return m;
}

MeshData make_capsule(float radius, float height, int segments, int rings) {
    MeshData m;
    // Height includes the round ends: height 2 and radius 0.5 give 0.5 here, so the top is at 0.5
    // + 0.5 = 1. A height below twice the radius gives a plain sphere.
    const float half_body = std::max(height * 0.5f - radius, 0.0f);
    const int half_rings = at_least(rings / 2, 1);
    std::vector<ProfilePoint> p;
    sphere_arc(p, radius, -half_body, 0, kPi / 2, half_rings);
    // Both arcs have a point at full radius, at different heights, and lathe() joins the two into
    // the straight body.
    sphere_arc(p, radius, half_body, kPi / 2, kPi, half_rings);
    lathe(m, p, at_least(segments, 3));
    return m;
}

MeshData make_cone(float radius, float height, int segments) {
    MeshData m;
    const float h = height * 0.5f;
    segments = at_least(segments, 3);
    // Side normal: perpendicular to the slant line.
    const float len = std::sqrt(radius * radius + height * height);
    // For radius 3 and height 4 the slant is 5 and the normal (0.8, 0.6), at right angles to the
    // slant direction (-3, 4). Radius and height must not both be 0.
    const float nr = height / len, ny = radius / len;
    lathe(m, {{0, -h, 0, -1}, {radius, -h, 0, -1}}, segments);
    lathe(m, {{radius, -h, nr, ny}, {0, h, nr, ny}}, segments);
    return m;
}

MeshData make_plane(const Vec2& size) {
    MeshData m;
    add_quad(m, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f}, {0, 1, 0});
    return m;
}

MeshData make_quad(const Vec2& size) {
    MeshData m;
    add_quad(m, {0, 0, 0}, {size.x * 0.5f, 0, 0}, {0, size.y * 0.5f, 0}, {0, 0, -1});
    return m;
}

void complete_mesh(MeshData& m) {
    // A count that differs from the positions discards the existing normals and rebuilds them all.
    // Every index must be below the number of positions.
    if (m.normals.size() != m.positions.size()) {
        m.normals.assign(m.positions.size(), Vec3(0));
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
            // Left unnormalized on purpose of weighting: its length is twice the triangle's area,
            // so larger triangles pull a shared normal further.
            const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
            m.normals[a] += face;
            m.normals[b] += face;
            m.normals[c] += face;
        }
        // A vertex that no triangle uses, or whose faces cancel out, has a zero sum that cannot be
        // normalized, so it gets straight up.
        for (Vec3& n : m.normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    }
    if (m.uvs.size() != m.positions.size()) m.uvs.assign(m.positions.size(), Vec2(0));
}

}  // namespace horda
