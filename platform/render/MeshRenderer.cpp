#include "platform/render/MeshRenderer.h"

#include "platform/core/Registry.h"

namespace horda {

namespace {
bool same_spec(const MeshSpec& a, const MeshSpec& b) {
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
    if (!built_ || !same_spec(mesh, built_spec_)) {
        built_ = mesh.build();
        built_spec_ = mesh;
    }
    return built_;
}

}  // namespace horda
