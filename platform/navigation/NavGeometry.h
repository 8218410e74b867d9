#pragma once
// Triangles for a navmesh build, in world space, each with a walkable flag.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace horda {

class NavGeometry {
public:
    // A box of full edge lengths `size` around `center`, both in the space of `m`.
    void add_box(const Mat4& m, const Vec3& center, const Vec3& size, bool walkable);
    // A doorway that agents pass only while it is open: a box of full edge lengths `size`
    // around `center` in the space of `m`, which turns about the vertical axis only.
    struct Gate {
        std::array<Vec3, 4> footprint;  // corners on the ground, in order around the box
        float low = 0, high = 0;        // heights the box spans
    };
    void add_gate(const Mat4& m, const Vec3& center, const Vec3& size);
    const std::vector<Gate>& gates() const { return gates_; }

    // Triangles (three indices each) in the space of `m`; bad indices are skipped.
    void add_mesh(const Mat4& m, const Vec3& offset, const std::vector<Vec3>& positions,
                  const std::vector<uint32_t>& indices, bool walkable);

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<bool>& walkable() const { return walkable_; }  // per triangle
    size_t triangle_count() const { return walkable_.size(); }
    bool empty() const { return walkable_.empty(); }  // no triangles (gates alone make no mesh)
    Vec3 bounds_min() const { return min_; }
    Vec3 bounds_max() const { return max_; }
    // Same triangles, bounds and gates (within a millimetre): two gatherings saw the same level.
    bool same_as(const NavGeometry& other) const;

private:
    int add_vertex(const Vec3& v);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<bool> walkable_;
    std::vector<Gate> gates_;
    Vec3 min_{0}, max_{0};
};

}  // namespace horda
