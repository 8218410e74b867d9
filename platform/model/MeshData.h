#pragma once
// Triangle mesh data shared by the renderer (drawing) and physics (static mesh
// colliders) and navigation (navmesh input).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace horda {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;  // triangles, clockwise seen from the front (left-handed)
    // Optional, per vertex (empty when the mesh has none): colours multiplied into the
    // material's; tangents (xyz, w = handedness); up to four skin joints and their weights.
    std::vector<Color> colors;
    std::vector<Vec4> tangents;
    std::vector<glm::u16vec4> joints;
    std::vector<Vec4> weights;
};

// Implemented by components that carry a mesh (the mesh renderer), so physics can
// build a static mesh collider and navigation can read level geometry from it.
class MeshProvider {
public:
    virtual ~MeshProvider() = default;
    virtual const MeshData* mesh_data() const = 0;  // in the object's local space
};

}  // namespace horda
