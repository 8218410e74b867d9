#pragma once
// Procedural meshes. Every primitive is centred on the origin of its local space;
// triangles are clockwise seen from the front (left-handed), as MeshData expects.
#include "platform/model/MeshData.h"

namespace horda {

MeshData make_box(const Vec3& size);
MeshData make_sphere(float radius, int segments, int rings);
// Along +Y, `height` from bottom cap to top cap.
MeshData make_cylinder(float radius, float height, int segments);
// Along +Y, `height` is the total height including both hemispheres (at least 2 * radius).
MeshData make_capsule(float radius, float height, int segments, int rings);
// Base at y = -height / 2, apex at y = +height / 2.
MeshData make_cone(float radius, float height, int segments);
// Horizontal (XZ), facing +Y.
MeshData make_plane(const Vec2& size);
// Vertical (XY), facing -Z: seen from a camera that looks along +Z.
MeshData make_quad(const Vec2& size);

// Fills missing normals by averaging the face normals of each vertex, and missing
// uvs with zeros. Used for meshes that come from level data.
void complete_mesh(MeshData& mesh);

}  // namespace horda
