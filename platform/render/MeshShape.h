#pragma once
// What a mesh renderer draws, as level data writes it: a primitive name with its
// parameters, or the triangles themselves.
//
//   "mesh": "box"
//   "mesh": {"type": "sphere", "radius": 0.5, "segments": 24, "rings": 16}
//   "mesh": {"type": "data", "positions": [x, y, z, ...], "indices": [...],
//            "normals": [...], "uvs": [u, v, ...]}      (normals and uvs optional)
// Parameters and their defaults: box "size" [1, 1, 1]; sphere "radius" 0.5;
// cylinder "radius" 0.5, "height" 2; capsule "radius" 0.5, "height" 2; cone "radius"
// 0.5, "height" 1; plane "size" [10, 10]; quad "size" [1, 1]; "segments" 24, "rings" 16 (whole numbers,
// 1 to 256).
#include <memory>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/model/MeshData.h"

namespace horda {

struct MeshShape {
    std::string type = "box";  // box sphere cylinder capsule plane cone quad data
    Vec3 size{1};
    float radius = 0.5f;
    float height = 0;  // 0: the primitive's default
    int segments = 24;
    int rings = 16;
    std::shared_ptr<const MeshData> data;  // type "data"

    // The mesh; primitives with the same parameters share one instance.
    std::shared_ptr<const MeshData> build() const;
    // A readable form, also the sharing key of primitives.
    std::string describe() const;
};

// Parses a mesh description; throws std::invalid_argument with the reason.
MeshShape parse_mesh_shape(const Json& j);

template <>
struct FieldTraits<MeshShape> {
    static std::string type_name() {
        return "mesh: a primitive name or {\"type\": ..., parameters} (MeshShape.h)";
    }
    static void read(const Json& j, MeshShape& v, LoadContext& ctx);
    static std::string text(const MeshShape& v) { return v.describe(); }
};

}  // namespace horda
