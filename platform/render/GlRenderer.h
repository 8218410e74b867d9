#pragma once
#include <memory>
#include <unordered_map>

#include "platform/render/GlHandle.h"
#include "platform/render/GlMesh.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlSceneTarget.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/Renderer.h"

namespace horda {

class GlUiPass;
class GlSkinnedPass;

// The OpenGL ES 3.0 backend. Needs a current GLES 3 context for its whole life
// (construction throws std::runtime_error when the shaders do not build).
// Mesh batches are drawn instanced, one call per batch; each mesh's vertex array holds its
// per-instance attributes (described once, on the mesh's own instance buffer). Particles,
// world texts and debug lines share one streamed vertex buffer.
class GlRenderer final : public Renderer {
public:
    GlRenderer(GlTextureCache::Resolver resolve, GlTextureCache::ErrorSink error);
    ~GlRenderer() override;

    bool draws_pixels() const override { return true; }
    void draw(const RenderFrame& frame) override;
    bool read_pixels(int& width, int& height, std::vector<uint8_t>& rgba) override;

private:
    struct SpriteVertex {
        float x, y, z, u, v, r, g, b, a;
    };

    GlMesh& gpu_mesh(const std::shared_ptr<const MeshData>& mesh);
    void set_common_uniforms(const GlProgram& p, const RenderFrame& frame, const Mat4& view_projection) const;
    void set_light_uniforms(const GlProgram& p, const RenderFrame& frame);
    void gather_instances(const RenderFrame& frame);
    void draw_batches(const RenderFrame& frame, bool transparent);
    void build_sprites(const RenderFrame& frame);
    void draw_sprite_range(GLenum mode, size_t first, size_t count, int shader_mode);
    void forget_dead_meshes();

    GlProgram mesh_program_;
    GlProgram sprite_program_;
    std::unique_ptr<GlTextureCache> textures_;
    std::unique_ptr<GlUiPass> ui_;
    std::unique_ptr<GlSkinnedPass> skinned_;
    std::unordered_map<const MeshData*, GlMesh> meshes_;
    std::vector<float> instance_data_;
    std::vector<size_t> batch_offsets_;  // first instance of each batch in instance_data_
    GlVertexArray sprite_vao_;
    GlBuffer sprite_buffer_;
    std::vector<SpriteVertex> sprites_;
    size_t lines_first_ = 0, lines_count_ = 0, text_first_ = 0, text_count_ = 0;
    size_t blend_first_ = 0, blend_count_ = 0, add_first_ = 0, add_count_ = 0;
    size_t blood_first_ = 0, blood_count_ = 0, holes_first_ = 0, holes_count_ = 0;
    GlSceneTarget scene_target_;
    int width_ = 0, height_ = 0;
    long long frame_counter_ = 0;
};

}  // namespace horda
