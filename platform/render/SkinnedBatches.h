#pragma once
// Groups a frame's skinned draws that share a mesh and a look (texture, colours, joint
// count) into instanced calls: every instance of a call takes its bones and then its
// model matrix from one palette block of kPaletteMatrices matrices, so a call holds
// kPaletteMatrices / (joints + 1) instances.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/Renderer.h"

namespace horda {

struct SkinnedBatch {
    size_t first = 0, count = 0;  // a run of SkinnedBatches::order()
    uint32_t stride = 1;          // matrices per instance: its joints, then its model matrix
};

class SkinnedBatches {
public:
    // 16 KB of matrices: the smallest uniform block every GLES 3 device allows.
    static constexpr uint32_t kPaletteMatrices = 256;

    void build(const RenderFrame& frame);
    const std::vector<size_t>& order() const { return order_; }  // indices into frame.skinned
    const std::vector<SkinnedBatch>& batches() const { return batches_; }

private:
    std::vector<size_t> order_;
    std::vector<SkinnedBatch> batches_;
    std::vector<std::pair<uint64_t, size_t>> keyed_;  // a look's number, the draw
};

}  // namespace horda
