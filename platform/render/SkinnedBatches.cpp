#include "platform/render/SkinnedBatches.h"

#include <algorithm>
#include <tuple>

namespace horda {

namespace {

auto look(const SkinnedDraw& d) {
    return std::tie(d.mesh, d.texture, d.bone_count, d.color.r, d.color.g, d.color.b, d.color.a, d.emissive.r,
                    d.emissive.g, d.emissive.b);
}

}  // namespace

void SkinnedBatches::build(const RenderFrame& frame) {
    order_.clear();
    batches_.clear();
    for (size_t i = 0; i < frame.skinned.size(); ++i) {
        const SkinnedDraw& d = frame.skinned[i];
        if (d.mesh && !d.mesh->indices.empty() && d.bone_count + 1 <= kPaletteMatrices &&
            d.first_bone + d.bone_count <= frame.bones.size())
            order_.push_back(i);
    }
    std::stable_sort(order_.begin(), order_.end(),
                     [&](size_t a, size_t b) { return look(frame.skinned[a]) < look(frame.skinned[b]); });
    for (size_t k = 0; k < order_.size(); ++k) {
        const SkinnedDraw& d = frame.skinned[order_[k]];
        const uint32_t stride = d.bone_count + 1;
        SkinnedBatch* last = batches_.empty() ? nullptr : &batches_.back();
        if (last && look(frame.skinned[order_[last->first]]) == look(d) && (last->count + 1) * stride <= kPaletteMatrices)
            ++last->count;
        else
            batches_.push_back({k, 1, stride});
    }
}

}  // namespace horda
