/*
 * Turns triangles, taken from a mesh-providing component on the same object or from the collider's
 * own fields, into a Bullet shape. make_shape asks local_triangles for positions and checked
 * indices, scales every corner and passes the triangles to a shape that owns them. The scale is
 * thus baked into the shape, and a new scale needs a new shape.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/model/MeshData.h"
#include "platform/physics/BulletMath.h"

namespace horda {

namespace {

// A BVH mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base is initialised before mesh_, so mesh.get() is read while the parameter still owns
    // the triangles.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

bool MeshCollider::local_triangles(std::vector<Vec3>& positions, std::vector<uint32_t>& indices) const {
    positions.clear();
    indices.clear();
    const MeshData* data = nullptr;
    // The first provider that returns a mesh wins; one that returns null is passed over.
    for (const auto& c : object().components()) {
        if (auto* provider = dynamic_cast<const MeshProvider*>(c.get())) {
            if ((data = provider->mesh_data())) break;
        }
    }
    if (data) {
        positions = data->positions;
        // A trailing incomplete triangle is dropped: with 7 indices the loop runs for 0 and 3 and
        // stops at 6.
        for (size_t i = 0; i + 2 < data->indices.size(); i += 3) {
            const uint32_t t[3] = {data->indices[i], data->indices[i + 1], data->indices[i + 2]};
            if (t[0] < positions.size() && t[1] < positions.size() && t[2] < positions.size())
                indices.insert(indices.end(), t, t + 3);
        }
    } else {
        positions = vertices;
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const int t[3] = {triangles[i], triangles[i + 1], triangles[i + 2]};
            bool ok = true;
            for (int v : t) ok = ok && v >= 0 && static_cast<size_t>(v) < positions.size();
            if (ok) indices.insert(indices.end(), {uint32_t(t[0]), uint32_t(t[1]), uint32_t(t[2])});
        }
    }
    // False makes make_shape return null, which PhysicsWorld::build_collider logs as an error.
    return !indices.empty();
}

std::unique_ptr<btCollisionShape> MeshCollider::make_shape(const Vec3& scale) const {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
    if (!local_triangles(positions, indices)) return nullptr;
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        mesh->addTriangle(to_bt(positions[indices[i]] * scale), to_bt(positions[indices[i + 1]] * scale),
                          to_bt(positions[indices[i + 2]] * scale), true);
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

void MeshCollider::register_type(Registry& r) {
    r.component<MeshCollider>("MeshCollider")
        .inherit("Collider")
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles);
}

}  // namespace horda
