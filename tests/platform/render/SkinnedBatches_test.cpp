// Skinned draws grouped into instanced calls: by mesh and look, no more instances per
// call than one palette block holds, and draws whose bones are missing left out.
#include "platform/render/SkinnedBatches.h"

#include <gtest/gtest.h>

namespace horda {
namespace {

TEST(SkinnedBatches, GroupsByMeshAndLookUpToWhatAPaletteBlockHolds) {
    auto a = std::make_shared<MeshData>(), b = std::make_shared<MeshData>();
    a->indices = b->indices = {0, 1, 2};
    RenderFrame frame;
    frame.bones.resize(64);
    auto add = [&](std::shared_ptr<MeshData> mesh, uint32_t bones, Color color = {}) {
        frame.skinned.push_back({mesh, "", Mat4(1), color, {0, 0, 0, 1}, 0, bones});
    };
    for (int i = 0; i < 12; ++i) add(a, 21);                              // 256 / 22 = 11 per call: two calls
    add(b, 21);                                                           // another mesh
    add(a, 21, {1, 0, 0, 1});                                             // another colour
    add(a, 63);                                                           // 256 / 64 = 4 per call
    frame.skinned.push_back({a, "", Mat4(1), {}, {0, 0, 0, 1}, 40, 30});  // bones past the list
    SkinnedBatches batches;
    batches.build(frame);
    std::vector<std::pair<size_t, uint32_t>> got;  // count, stride
    for (const SkinnedBatch& s : batches.batches()) got.emplace_back(s.count, s.stride);
    std::sort(got.begin(), got.end());
    const std::vector<std::pair<size_t, uint32_t>> want = {{1, 22}, {1, 22}, {1, 22}, {1, 64}, {11, 22}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(batches.order().size(), 15u) << "the draw without its bones is left out";
}

}  // namespace
}  // namespace horda
