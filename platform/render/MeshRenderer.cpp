#include "platform/render/MeshRenderer.h"

#include "platform/core/Registry.h"

namespace horda {

namespace {
bool same_shape(const MeshShape& a, const MeshShape& b) {
    return a.type == b.type && a.size == b.size && a.radius == b.radius && a.height == b.height &&
           a.segments == b.segments && a.rings == b.rings && a.data == b.data;
}
}  // namespace

void MeshRenderer::register_type(Registry& r) {
    r.component<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("texture", &MeshRenderer::texture)
        .field("emissive", &MeshRenderer::emissive)
        .field("unlit", &MeshRenderer::unlit);
}

const std::shared_ptr<const MeshData>& MeshRenderer::shared_mesh() const {
    if (!built_ || !same_shape(mesh, built_shape_)) {
        built_ = mesh.build();
        built_shape_ = mesh;
    }
    return built_;
}

}  // namespace horda
