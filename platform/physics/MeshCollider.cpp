/*
 * Builds the Bullet shape of a mesh collider. Triangles come from a mesh provider on the same
 * object or from the collider's own fields, are scaled vertex by vertex into a btTriangleMesh, and
 * end up in a shape that owns that mesh.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/render/MeshData.h"

namespace horda {

namespace {

// A BVH mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialised before mesh_, so it gets the pointer before the move empties `mesh`.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    // Bullet's shape only points at the mesh, which therefore has to live as long as the shape.
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::make_shape(const Vec3& scale) const {
    const std::vector<Vec3>* positions = &vertices;
    std::vector<uint32_t> own_indices;
    const std::vector<uint32_t>* indices = &own_indices;
    const MeshData* data = nullptr;
    for (const auto& c : object().components()) {
        if (auto* provider = dynamic_cast<const MeshProvider*>(c.get())) {
            if ((data = provider->mesh_data())) break;
        }
    }
    if (data) {
        positions = &data->positions;
        indices = &data->indices;
    } else {
        own_indices.reserve(triangles.size());
        // A bad index becomes UINT32_MAX instead of being dropped, which keeps the triples
        // aligned. With three vertices, {0,1,9, 2,1,0} loses its first triangle below and keeps
        // the second.
        for (int i : triangles)
            if (i >= 0 && static_cast<size_t>(i) < vertices.size()) own_indices.push_back(static_cast<uint32_t>(i));
            else own_indices.push_back(UINT32_MAX);
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < indices->size(); i += 3) {
        const uint32_t a = (*indices)[i], b = (*indices)[i + 1], c = (*indices)[i + 2];
        if (a >= positions->size() || b >= positions->size() || c >= positions->size()) continue;
        mesh->addTriangle(to_bt((*positions)[a] * scale), to_bt((*positions)[b] * scale),
                          to_bt((*positions)[c] * scale), true);
    }
    // No usable triangle gives null, which PhysicsWorld::build_collider logs.
    if (mesh->getNumTriangles() == 0) return nullptr;
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

void MeshCollider::register_type(Registry& r) {
    r.component<MeshCollider>("MeshCollider")
        .inherit("Collider")
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles);
}

}  // namespace horda
