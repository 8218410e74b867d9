/*
 * Checks generated meshes by geometry instead of by stored vertex lists, then the JSON
 * descriptions that produce them. Closed solids are tested triangle by triangle for edges, winding
 * and volume, using positions welded to a grid; the flat plane and quad are tested for facing and
 * extent. The MeshShape tests parse a description, build it and look at sharing, defaults,
 * filled-in normals and the messages of refused input. Throughout, a front face is clockwise, and
 * its cross product points out of the surface.
 */
#include "platform/model/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/MeshShape.h"

namespace horda {
namespace {

constexpr float kPi = 3.14159265f;

// Positions welded on a fine grid, so that seams with split normals count as shared.
using Key = std::tuple<long, long, long>;
// The grid step is 0.0001: 0.5 and 0.500004 both become 5000. Rounding makes the key exact, so it
// can order a map where raw floats from two faces might differ in the last bit.
Key weld(const Vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// The tolerance is a fraction of the volume. Flat facets cut inside a curved surface, so a correct
// mesh falls a little short: a 32-sided cylinder loses about 0.6 percent, within its 0.01.
struct Case {
    const char* name;
    MeshData mesh;
    float volume;  // exact volume of the ideal solid
    float volume_tolerance;
};

// The parameter is an index into cases(), so the Range at the instantiation has to grow with the
// list.
class ClosedPrimitive : public ::testing::TestWithParam<int> {
public:
    static std::vector<Case> cases() {
        // The capsule's height of 2 includes its round ends: with radius 0.5 a cylinder of height
        // 1 remains, plus one whole sphere, about 0.785 + 0.524 = 1.309.
        return {
            {"box", make_box({1, 2, 3}), 6, 1e-4f},
            {"sphere", make_sphere(0.5f, 32, 24), 4.0f / 3 * kPi * 0.125f, 0.02f},
            {"cylinder", make_cylinder(0.5f, 2, 32), kPi * 0.25f * 2, 0.01f},
            {"capsule", make_capsule(0.5f, 2, 32, 24), kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f, 0.02f},
            {"cone", make_cone(0.5f, 1, 32), kPi * 0.25f / 3, 0.01f},
        };
    }
};

TEST_P(ClosedPrimitive, IsClosedConsistentlyWoundAndFacesOutward) {
    const Case c = cases()[static_cast<size_t>(GetParam())];
    const MeshData& m = c.mesh;
    SCOPED_TRACE(c.name);
    // These are ASSERTs because the loops below index the arrays through m.indices, and a bad size
    // or index would read out of bounds.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    for (const Vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

    // Every directed edge appears once and its reverse once: closed, and neighbours
    // agree on the winding.
    std::map<std::pair<Key, Key>, int> edges;
    double volume = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                   c3 = m.positions[m.indices[t + 2]];
        const Vec3 face = glm::cross(b - a, c3 - a);
        // The cross product's length is twice the triangle's area, so this rejects slivers such as
        // a sphere's pole can produce when two corners coincide.
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3;
        // Clockwise seen from the front: the face normal (left-handed cross) agrees
        // with the vertex normals.
        const Vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
        EXPECT_GT(glm::dot(face, n), 0) << "triangle " << t / 3;
        // Compared by position, not by index: a box corner is stored once per face with its own
        // normal, so by index each face's border would look open.
        const Key k[3] = {weld(a), weld(b), weld(c3)};
        for (int e = 0; e < 3; ++e) ++edges[{k[e], k[(e + 1) % 3]}];
        // Signed volume of the tetrahedron from the origin to this triangle. Over a closed mesh
        // the parts outside cancel; inward faces would make the sum negative.
        volume += glm::dot(a, glm::cross(b, c3)) / 6.0;
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "edge used twice in one direction";
        // A hole leaves an edge with no reverse; a flipped neighbour uses the same direction
        // twice, which the count above catches.
        auto rev = edges.find({edge.second, edge.first});
        EXPECT_TRUE(rev != edges.end() && rev->second == 1) << "open or inconsistent edge";
    }
    // Positive: the faces point outward. Close to the ideal solid: right proportions.
    EXPECT_NEAR(volume, c.volume, c.volume * c.volume_tolerance + 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Primitives, ClosedPrimitive, ::testing::Range(0, 5), [](const auto& info) {
    return std::string(ClosedPrimitive::cases()[static_cast<size_t>(info.param)].name);
});

TEST(OpenPrimitives, PlaneFacesUpAndQuadFacesTheCameraLookingAlongZ) {
    const struct {
        const char* name;
        MeshData mesh;
        Vec3 facing;
        Vec2 extent;  // along the two in-plane axes
    } cases[] = {{"plane", make_plane({4, 6}), {0, 1, 0}, {4, 6}},
                 {"quad", make_quad({2, 1}), {0, 0, -1}, {2, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.mesh.indices.size(), 6u);
        for (size_t t = 0; t < 6; t += 3) {
            const Vec3 a = c.mesh.positions[c.mesh.indices[t]];
            const Vec3 face = glm::normalize(glm::cross(c.mesh.positions[c.mesh.indices[t + 1]] - a,
                                                        c.mesh.positions[c.mesh.indices[t + 2]] - a));
            EXPECT_NEAR(glm::dot(face, c.facing), 1.0f, 1e-5f);
        }
        // Starts inside out, so the first vertex replaces both bounds.
        Vec3 lo(1e9f), hi(-1e9f);
        for (const Vec3& p : c.mesh.positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const Vec3 size = hi - lo;
        EXPECT_NEAR(size.x, c.extent.x, 1e-5f);
        // The plane lies in XZ and the quad in XY, so the second extent is measured along z for
        // one and y for the other.
        EXPECT_NEAR(c.facing.y != 0 ? size.z : size.y, c.extent.y, 1e-5f);
    }
}

Json parse(const char* text) { return Json::parse(text); }

TEST(MeshShape, ReadsPrimitivesAndSharesEqualOnes) {
    const MeshShape a =
        parse_mesh_shape(parse(R"({"type": "sphere", "radius": 2, "segments": 12, "rings": 8})"));
    EXPECT_EQ(a.type, "sphere");
    EXPECT_EQ(a.radius, 2);
    const auto m1 = a.build();
    const auto m2 =
        parse_mesh_shape(parse(R"({"type": "sphere", "radius": 2, "segments": 12, "rings": 8})")).build();
    // Compares addresses, not contents: equal descriptions must yield one shared mesh. m1 is still
    // held, so its address cannot have been reused.
    EXPECT_EQ(m1.get(), m2.get());
    const auto m3 =
        parse_mesh_shape(parse(R"({"type": "sphere", "radius": 3, "segments": 12, "rings": 8})")).build();
    EXPECT_NE(m1.get(), m3.get());
    // Radius 2: every vertex on the sphere.
    for (const Vec3& p : m1->positions) EXPECT_NEAR(glm::length(p), 2.0f, 1e-4f);

    // The quotes belong to the JSON, so this is a bare name without an object, and the size falls
    // back to 10 by 10.
    const MeshShape plane = parse_mesh_shape(parse(R"("plane")"));
    EXPECT_EQ(plane.size.x, 10);
    EXPECT_EQ(plane.size.y, 10);
}

TEST(MeshShape, BuildsDataMeshesWithMissingNormals) {
    const MeshShape s = parse_mesh_shape(parse(R"({"type": "data",
        "positions": [0, 0, 0,  0, 1, 0,  1, 0, 0], "indices": [0, 1, 2]})"));
    // Neither normals nor uvs are given, and build() supplies both. Here (0, 1, 0) x (1, 0, 0) =
    // (0, 0, -1).
    const auto m = s.build();
    ASSERT_EQ(m->normals.size(), 3u);
    // Clockwise seen from -Z: the normal points to -Z.
    for (const Vec3& n : m->normals) EXPECT_NEAR(n.z, -1.0f, 1e-5f);
    EXPECT_EQ(m->uvs.size(), 3u);
}

TEST(MeshShape, RefusesBadDescriptionsWithTheReason) {
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"("teapot")", "unknown mesh"},
        {R"(42)", "expected a mesh name"},
        {R"({"radius": 1})", "\"type\""},
        {R"({"type": "box", "size": [1, 2]})", "3 numbers"},
        {R"({"type": "box", "size": [1, -2, 1]})", "above 0"},
        {R"({"type": "sphere", "radius": "big"})", "number"},
        {R"({"type": "sphere", "segments": 12.5})", "whole number"},
        {R"({"type": "capsule", "rings": 1e12})", "whole number"},
        {R"({"type": "cylinder", "segments": 100000})", "whole number"},
        {R"({"type": "data", "positions": [0, 0], "indices": [0, 0, 0]})", "groups of 3"},
        {R"({"type": "data", "positions": [0, 0, 0], "indices": [0, 0, 1]})", "indices"},
        {R"({"type": "data", "positions": [0, 0, 0, 1, 0, 0, 0, 1, 0], "indices": [0, 1, 2],
             "normals": [0, 1, 0]})",
         "one normal per position"},
    };
    // The reason need only occur somewhere in the message. An accepted description is reported
    // without stopping the loop, so one run shows every bad case.
    for (const auto& c : cases) {
        try {
            parse_mesh_shape(parse(c.json));
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.json << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace horda
