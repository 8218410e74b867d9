/*
 * Looks up a model's clips, bakes them and computes skinning matrices. bake_clips() hands the
 * model to each BakedClip, which calls back into skin_bones() for every frame and skinned mesh, so
 * skeleton, meshes and skins must be complete first.
 */
#include "platform/model/Model.h"

#include <glm/matrix.hpp>

namespace horda {

int Model::find_clip(const std::string& clip) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return static_cast<int>(i);
    return -1;
}

void Model::bake_clips() {
    // Replaces earlier results and keeps baked[i] matched to clips[i].
    baked.assign(clips.size(), BakedClip{});
    for (size_t i = 0; i < clips.size(); ++i) baked[i].bake(*this, clips[i]);
}

void Model::skin_bones(const ModelMesh& mesh, const Mat4* joints, Mat4* out) const {
    const ModelSkin& skin = skins[static_cast<size_t>(mesh.skin)];
    const Mat4& node = joints[mesh.node];
    if (node == Mat4(1)) {  // the usual case: a product less per joint
        for (size_t k = 0; k < skin.joints.size(); ++k)
            out[k] = joints[skin.joints[k]] * skin.inverse_bind[k];
        return;
    }
    // Undoes the mesh node's own transform, as the bones end in that node's space.
    const Mat4 node_inverse = glm::inverse(node);
    for (size_t k = 0; k < skin.joints.size(); ++k)
        out[k] = node_inverse * joints[skin.joints[k]] * skin.inverse_bind[k];
}

size_t Model::baked_bytes() const {
    size_t bytes = 0;
    for (const BakedClip& b : baked) bytes += b.bytes();
    return bytes;
}

}  // namespace horda
