#include "platform/render/SkinnedBatches.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <tuple>

namespace horda {

namespace {

auto look(const SkinnedDraw& d) {
    return std::tie(d.mesh, d.texture, d.bone_count, d.color.r, d.color.g, d.color.b, d.color.a, d.emissive.r,
                    d.emissive.g, d.emissive.b);
}

// One number per look, so the sort compares numbers rather than the looks themselves; two
// looks sharing a number only split their runs into more calls.
uint64_t look_key(const SkinnedDraw& d) {
    uint64_t h = std::hash<const void*>{}(d.mesh.get());
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull; };
    mix(std::hash<std::string_view>{}(d.texture));
    mix(d.bone_count);
    for (float f : {d.color.r, d.color.g, d.color.b, d.color.a, d.emissive.r, d.emissive.g, d.emissive.b}) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        mix(bits);
    }
    return h;
}

}  // namespace

void SkinnedBatches::build(const RenderFrame& frame) {
    order_.clear();
    batches_.clear();
    keyed_.clear();
    for (size_t i = 0; i < frame.skinned.size(); ++i) {
        const SkinnedDraw& d = frame.skinned[i];
        if (d.mesh && !d.mesh->indices.empty() && d.bone_count + 1 <= kPaletteMatrices &&
            d.first_bone + d.bone_count <= frame.bones.size())
            keyed_.emplace_back(look_key(d), i);
    }
    // By look, and in submission order within a look.
    std::sort(keyed_.begin(), keyed_.end());
    for (const auto& [key, i] : keyed_) order_.push_back(i);
    for (size_t k = 0; k < order_.size(); ++k) {
        const SkinnedDraw& d = frame.skinned[order_[k]];
        const uint32_t stride = d.bone_count + 1;
        SkinnedBatch* last = batches_.empty() ? nullptr : &batches_.back();
        if (last && keyed_[last->first].first == keyed_[k].first &&
            look(frame.skinned[order_[last->first]]) == look(d) &&
            (last->count + 1) * stride <= kPaletteMatrices)
            ++last->count;
        else batches_.push_back({k, 1, stride});
    }
}

}  // namespace horda
