/*
 * Registers a mesh component's level data fields, builds its mesh on first use and tells the
 * render system when it is switched on or off. shared_mesh() keeps the last mesh beside the shape
 * it was built from and rebuilds both, with the bounding sphere, once the two shapes differ.
 * bounds() goes through it first, so the sphere matches the current mesh.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/render/RenderSystem.h"

namespace horda {

namespace {
bool same_shape(const MeshShape& a, const MeshShape& b) {
    // Triangle data compares by pointer: equal lists parsed twice count as different shapes.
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
        // Cleared first because the radius below only grows; an empty mesh keeps radius 0.
        bounds_ = {};
        if (built_ && !built_->positions.empty()) {
            Vec3 lo = built_->positions[0], hi = lo;
            for (const Vec3& p : built_->positions) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            bounds_.centre = (lo + hi) * 0.5f;
            for (const Vec3& p : built_->positions)
                bounds_.radius = std::max(bounds_.radius, glm::distance(p, bounds_.centre));
        }
    }
    return built_;
}

const MeshBounds& MeshRenderer::bounds() const {
    shared_mesh();
    return bounds_;
}

void MeshRenderer::on_enable() { RenderSystem::track(*this, true); }
void MeshRenderer::on_disable() { RenderSystem::track(*this, false); }

}  // namespace horda
