/*
 * Finds a model's clips by name and bakes each into an entry at the same index.
 */
#include "platform/render/Model.h"

namespace horda {

int Model::find_clip(const std::string& clip) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return static_cast<int>(i);
    return -1;
}

void Model::bake_clips() {
    // Starts from fresh entries, so baking again replaces the earlier results.
    baked.assign(clips.size(), BakedClip{});
    for (size_t i = 0; i < clips.size(); ++i) baked[i].bake(*this, clips[i]);
}

size_t Model::baked_bytes() const {
    size_t bytes = 0;
    for (const BakedClip& b : baked) bytes += b.bytes();
    return bytes;
}

}  // namespace horda
