/*
 * Collects the input of a navmesh build: boxes and meshes are moved into world space by their
 * matrix and appended to flat vertex and index arrays, with one walkable flag per triangle. Box
 * corners and mesh points both go through add_vertex, which also grows the bounds. Gates are kept
 * apart as a footprint and a height range, and add neither triangles nor bounds. same_as compares
 * two such collections.
 */
#include "platform/navigation/NavGeometry.h"

#include <algorithm>
#include <cmath>

namespace horda {

int NavGeometry::add_vertex(const Vec3& v) {
    if (vertices_.empty()) {
        // Growing from the zero defaults instead would pull the origin into the bounds of a level
        // that lies far from it.
        min_ = max_ = v;
    } else {
        min_ = glm::min(min_, v);
        max_ = glm::max(max_, v);
    }
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return static_cast<int>(vertices_.size() / 3 - 1);
}

void NavGeometry::add_box(const Mat4& m, const Vec3& center, const Vec3& size, bool walkable) {
    const Vec3 h = size * 0.5f;
    int base = -1;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const int index = add_vertex(Vec3(m * Vec4(corner, 1)));
        if (i == 0) base = index;
    }
    const Vec3 mid = Vec3(m * Vec4(center, 1));
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z. Two triangles per face.
    static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    auto at = [&](int i) {
        return Vec3(vertices_[3 * (base + i)], vertices_[3 * (base + i) + 1], vertices_[3 * (base + i) + 2]);
    };
    for (const auto& f : kFaces) {
        for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
            // Recast takes the face normal as cross(b - a, c - a): make it point outwards.
            const Vec3 a = at(t[0]), b = at(t[1]), c = at(t[2]);
            // A normal that points from the face back towards the box centre is inward, and
            // swapping b and c turns it round. Example: with an identity matrix, triangle 0, 2, 6
            // on the -x face has its normal along +x, so it is stored as 0, 6, 2. Testing in world
            // space also covers a mirroring matrix.
            const bool inward = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - mid) < 0;
            triangles_.insert(triangles_.end(),
                              {base + t[0], base + (inward ? t[2] : t[1]), base + (inward ? t[1] : t[2])});
            walkable_.push_back(walkable);
        }
    }
}

void NavGeometry::add_mesh(const Mat4& m, const Vec3& offset, const std::vector<Vec3>& positions,
                           const std::vector<uint32_t>& indices, bool walkable) {
    // Taken before the points are appended, since the mesh's indices count from its own first
    // point.
    const int base = static_cast<int>(vertices_.size() / 3);
    for (const Vec3& p : positions) add_vertex(Vec3(m * Vec4(p + offset, 1)));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // The whole triangle is dropped, flag included, so flags and triangles stay in step; its
        // points still count in the bounds.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        triangles_.insert(triangles_.end(), {base + static_cast<int>(a), base + static_cast<int>(b),
                                             base + static_cast<int>(c)});
        walkable_.push_back(walkable);
    }
}

void NavGeometry::add_gate(const Mat4& m, const Vec3& center, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    Gate g;
    // Goes around the rectangle rather than row by row, because the footprint is later used as a
    // polygon outline.
    static const Vec2 kAround[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
        g.footprint[i] = Vec3(m * Vec4(center + Vec3(kAround[i].x * h.x, -h.y, kAround[i].y * h.z), 1));
    const float bottom = Vec3(m * Vec4(center - Vec3(0, h.y, 0), 1)).y;
    const float top = Vec3(m * Vec4(center + Vec3(0, h.y, 0), 1)).y;
    g.low = std::min(bottom, top);
    g.high = std::max(bottom, top);
    gates_.push_back(g);
}

// Triangles are compared by number and bounds, gates one by one, so both sides must list their
// gates in the same order.
bool NavGeometry::same_as(const NavGeometry& other) const {
    if (triangle_count() != other.triangle_count() || vertices_.size() != other.vertices_.size())
        return false;
    if (gates_.size() != other.gates_.size()) return false;
    for (size_t i = 0; i < gates_.size(); ++i) {
        for (int k = 0; k < 4; ++k)
            if (glm::any(glm::greaterThan(glm::abs(gates_[i].footprint[k] - other.gates_[i].footprint[k]),
                                          Vec3(1e-3f))))
                return false;
        if (std::abs(gates_[i].low - other.gates_[i].low) > 1e-3f ||
            std::abs(gates_[i].high - other.gates_[i].high) > 1e-3f)
            return false;
    }
    if (empty()) return true;
    return glm::all(glm::lessThan(glm::abs(min_ - other.min_), Vec3(1e-3f))) &&
           glm::all(glm::lessThan(glm::abs(max_ - other.max_), Vec3(1e-3f)));
}

}  // namespace horda
