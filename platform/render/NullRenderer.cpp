/*
 * Counts what drawing a frame would cost and submits nothing. Each draw clears the stats, adds up
 * the mesh batches, lets skinned_ group the frame's skinned draws and counts those groups, then
 * adds one call for each kind of billboard, decal, text or line present.
 */
#include "platform/render/NullRenderer.h"

#include <algorithm>
#include <cmath>

namespace horda {

void NullRenderer::draw(const RenderFrame& frame) {
    stats_ = {};
    for (const MeshBatch& b : frame.batches) {
        if (b.instances.empty() || !b.mesh) continue;
        ++stats_.draw_calls;
        stats_.instances += static_cast<int>(b.instances.size());
        stats_.triangles +=
            static_cast<long long>(b.mesh->indices.size() / 3) * static_cast<long long>(b.instances.size());
    }
    skinned_.build(frame);
    for (const SkinnedBatch& b : skinned_.batches()) {
        // order() turns a place in the batched sequence into an index into frame.skinned. The
        // first draw's mesh stands for all b.count of them.
        const SkinnedDraw& d = frame.skinned[skinned_.order()[b.first]];
        ++stats_.draw_calls;
        stats_.instances += static_cast<int>(b.count);
        stats_.triangles +=
            static_cast<long long>(d.mesh->indices.size() / 3) * static_cast<long long>(b.count);
    }
    bool additive = false, blended = false;
    for (const Billboard& p : frame.billboards) (p.additive ? additive : blended) = true;
    stats_.draw_calls += (additive ? 1 : 0) + (blended ? 1 : 0) + (frame.texts.empty() ? 0 : 1) +
                         (frame.lines.empty() ? 0 : 1);
    bool blood = false, holes = false;
    for (const Decal& d : frame.decals) (d.kind == Decal::Kind::Blood ? blood : holes) = true;
    stats_.draw_calls += (blood ? 1 : 0) + (holes ? 1 : 0);
    stats_.triangles += 2 * static_cast<long long>(frame.decals.size());
    stats_.lights = static_cast<int>(frame.lights.size());
    if (frame.has_camera) {
        // At 1280x720 a scale of 0.25 is raised to 0.5, giving 640 * 360 = 230400 pixels.
        const float scale = std::clamp(frame.scene_scale, 0.5f, 1.0f);
        stats_.scene_pixels = (long long)std::lround(frame.width * scale) * std::lround(frame.height * scale);
    }
}

}  // namespace horda
