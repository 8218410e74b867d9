#pragma once
// Draws the frame's skinned meshes with the skinning shader: instanced calls of the
// draws that share a mesh and a look (see SkinnedBatches.h), their bones and model
// matrices taken from one uniform buffer filled once per frame.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/GlHandle.h"
#include "platform/render/GlMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedBatches.h"

namespace horda {

class GlTextureCache;

class GlSkinnedPass {
public:
    // Needs a current GLES 3 context; throws std::runtime_error when the shaders do not build.
    GlSkinnedPass(const char* vertex_source, const char* fragment_source);

    const GlProgram& program() const { return program_; }
    // The program is in use with the frame's camera, fog and light uniforms set.
    void draw(const RenderFrame& frame, GlTextureCache& textures, RenderStats& stats);
    void forget_dead_meshes();

private:
    GlMesh& gpu_mesh(const std::shared_ptr<const MeshData>& mesh);

    GlProgram program_;
    GlBuffer bones_;
    GLint alignment_ = 256;
    std::vector<unsigned char> staging_;
    std::vector<size_t> offsets_;  // of each call's palette block
    SkinnedBatches batching_;
    std::unordered_map<const MeshData*, GlMesh> meshes_;
};

}  // namespace horda
