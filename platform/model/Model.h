#pragma once
// A model read from a glTF binary file (assets/models/NAME.glb): its node hierarchy
// as a skeleton, meshes with their materials, skins and clips, in the game's
// left-handed space (the file's right-handed space mirrored along X, so a model's
// front, glTF's +Z, is the object's forward).
#include <memory>
#include <string>
#include <vector>

#include "platform/model/BakedClip.h"
#include "platform/model/MeshData.h"
#include "platform/model/SkeletalClip.h"
#include "platform/model/Skeleton.h"

namespace horda {

struct ModelMaterial {
    std::string name;
    Color base_color;  // multiplies the vertex colours and the texture
    Color emissive{0, 0, 0, 1};
    std::string texture;  // asset path ("textures/NAME.png"), "" for none
    float metallic = 0, roughness = 1;
};

struct ModelPrimitive {
    std::shared_ptr<const MeshData> mesh;
    int material = -1;  // -1: white
};

// A node that carries a mesh.
struct ModelMesh {
    int node = 0;
    int skin = -1;  // -1: drawn rigidly with its node
    std::vector<ModelPrimitive> primitives;
};

struct ModelSkin {
    std::vector<int> joints;         // skeleton indices
    std::vector<Mat4> inverse_bind;  // one per joint
};

class Model {
public:
    // The most joints one skin may have: the bone palette of the skinning shader.
    static constexpr int kMaxJoints = 64;
    // The longest clip a file may hold, and the most memory its baked clips may take.
    static constexpr float kMaxClipSeconds = 60;
    static constexpr size_t kMaxBakedBytes = size_t{64} << 20;

    std::string name;
    Skeleton skeleton;
    std::vector<ModelMaterial> materials;
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
    std::vector<SkeletalClip> clips;
    std::vector<BakedClip> baked;  // one per clip, worked out as the model is read
    // How far from the model's origin its vertices go in the rest pose (culling).
    float reach = 0;

    // -1 when there is no clip of that name.
    int find_clip(const std::string& clip) const;
    // Bakes every clip (the skeleton, meshes and skins read).
    void bake_clips();
    // Memory the baked clips take.
    size_t baked_bytes() const;
    // The bones of skinned mesh `mesh` for the model-space joint matrices `joints`: joint
    // space to the mesh node's space, one per joint of its skin, written to `out`.
    void skin_bones(const ModelMesh& mesh, const Mat4* joints, Mat4* out) const;
};

}  // namespace horda
