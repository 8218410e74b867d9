/*
 * Draws skinned meshes in instanced calls, with the matrices of all batches packed into one
 * uniform buffer. draw() groups the frame's draws, lays out and fills a CPU copy of that buffer,
 * uploads it, then binds one window of it per batch. gpu_mesh() supplies the vertex data,
 * uploading a mesh the first time it is drawn. Uploaded meshes are keyed by the address of their
 * CPU data, and forget_dead_meshes() drops those whose data has gone.
 */
#include "platform/render/GlSkinnedPass.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/model/Model.h"
#include "platform/render/GlTextureCache.h"

namespace horda {

namespace {

// One interleaved vertex: 16 floats and 4 joint indices, 72 bytes. The attribute offsets in
// gpu_mesh() come from offsetof, so fields may move, but a changed type or size needs its
// attribute call changed too.
struct SkinnedVertex {
    float position[3], normal[3], uv[2], color[4], weights[4];
    uint16_t joints[4];
};

}  // namespace

GlSkinnedPass::GlSkinnedPass(const char* vertex_source, const char* fragment_source)
    : program_("skinned", vertex_source, fragment_source) {
    // The block index is invalid when the linked program has no active "Bones" block. Point 0 must
    // match the one draw() binds its ranges to.
    const GLuint block = glGetUniformBlockIndex(program_.id(), "Bones");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program_.id(), block, 0);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment_);
    // Offsets given to glBindBufferRange must be multiples of this value. The floor of 16 also
    // keeps the rounding in draw() from dividing by zero.
    alignment_ = std::max(alignment_, 16);
    bones_ = make_gl_buffer();
}

GlMesh& GlSkinnedPass::gpu_mesh(const std::shared_ptr<const MeshData>& mesh) {
    // A new mesh gets an empty entry here, which the code below fills. The key is a bare address
    // that a later mesh may reuse, so the entry is also checked against the mesh itself.
    GlMesh& g = meshes_[mesh.get()];
    if (g.holds(mesh)) return g;
    const size_t n = mesh->positions.size();
    std::vector<SkinnedVertex> v(n);
    for (size_t i = 0; i < n; ++i) {
        SkinnedVertex& o = v[i];
        const Vec3 p = mesh->positions[i];
        // Attribute arrays may be shorter than the positions. The gaps get an upward normal, zero
        // uv, the default colour and full weight on joint 0, so such a vertex follows its first
        // bone rigidly.
        const Vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2(0);
        const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color{};
        const Vec4 w = i < mesh->weights.size() ? mesh->weights[i] : Vec4(1, 0, 0, 0);
        const glm::u16vec4 j = i < mesh->joints.size() ? mesh->joints[i] : glm::u16vec4(0);
        const float pos[3] = {p.x, p.y, p.z}, nor[3] = {nn.x, nn.y, nn.z}, tex[2] = {uv.x, uv.y};
        const float col[4] = {c.r, c.g, c.b, c.a}, wei[4] = {w.x, w.y, w.z, w.w};
        const uint16_t jo[4] = {j.x, j.y, j.z, j.w};
        std::memcpy(o.position, pos, sizeof pos);
        std::memcpy(o.normal, nor, sizeof nor);
        std::memcpy(o.uv, tex, sizeof tex);
        std::memcpy(o.color, col, sizeof col);
        std::memcpy(o.weights, wei, sizeof wei);
        std::memcpy(o.joints, jo, sizeof jo);
    }
    g.upload(mesh, v.data(), v.size() * sizeof(SkinnedVertex));
    const GLsizei stride = sizeof(SkinnedVertex);
    // Attribute calls record into the vertex array and array buffer bound at the time, so this
    // relies on upload() leaving the mesh's own ones bound.
    auto attribute = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(SkinnedVertex, position));
    attribute(1, 3, offsetof(SkinnedVertex, normal));
    attribute(2, 2, offsetof(SkinnedVertex, uv));
    attribute(3, 4, offsetof(SkinnedVertex, color));
    attribute(4, 4, offsetof(SkinnedVertex, weights));
    glEnableVertexAttribArray(5);
    glVertexAttribIPointer(5, 4, GL_UNSIGNED_SHORT, stride,
                           reinterpret_cast<void*>(offsetof(SkinnedVertex, joints)));
    glBindVertexArray(0);
    return g;
}

void GlSkinnedPass::forget_dead_meshes() {
    std::erase_if(meshes_, [](const auto& kv) { return kv.second.source.expired(); });
}

void GlSkinnedPass::draw(const RenderFrame& frame, GlTextureCache& textures, RenderStats& stats) {
    batching_.build(frame);
    if (batching_.batches().empty()) return;
    // Each call's palette block at an aligned offset of one buffer; each bound range spans
    // a whole block, so the buffer ends with one block of slack.
    constexpr size_t kBlock = SkinnedBatches::kPaletteMatrices * sizeof(Mat4);
    const size_t align = static_cast<size_t>(alignment_);
    offsets_.clear();
    size_t size = 0;
    for (const SkinnedBatch& b : batching_.batches()) {
        offsets_.push_back(size);
        // Rounds each batch up to the alignment. With 3 instances of 5 matrices and an alignment
        // of 256, 960 bytes become (960 + 255) / 256 * 256 = 1024.
        size += (b.count * b.stride * sizeof(Mat4) + align - 1) / align * align;
    }
    staging_.assign(size + kBlock, 0);
    const std::vector<size_t>& order = batching_.order();
    for (size_t bi = 0; bi < batching_.batches().size(); ++bi) {
        const SkinnedBatch& b = batching_.batches()[bi];
        unsigned char* out = &staging_[offsets_[bi]];
        for (size_t k = 0; k < b.count; ++k) {
            // Batches index into order(), which in turn gives positions in frame.skinned; the
            // frame's own list is not reordered.
            const SkinnedDraw& d = frame.skinned[order[b.first + k]];
            const size_t bones = d.bone_count * sizeof(Mat4);
            // An instance holds its bones, then its model matrix, so the stride must be at least
            // bone_count + 1. With 4 bones and a stride of 5, the model matrix lies at byte 256
            // and the next instance at 320. A draw without bones skips the lookup, as its
            // first_bone need not be a valid index.
            if (bones) std::memcpy(out, glm::value_ptr(frame.bones[d.first_bone]), bones);
            std::memcpy(out + bones, glm::value_ptr(d.model), sizeof(Mat4));
            out += b.stride * sizeof(Mat4);
        }
    }
    glBindBuffer(GL_UNIFORM_BUFFER, bones_.get());
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(staging_.size()), staging_.data(),
                 GL_STREAM_DRAW);
    const GLint stride = program_.uniform("u_stride"), color = program_.uniform("u_color"),
                emissive = program_.uniform("u_emissive");
    glUniform1i(program_.uniform("u_unlit"), 0);
    for (size_t bi = 0; bi < batching_.batches().size(); ++bi) {
        const SkinnedBatch& b = batching_.batches()[bi];
        // The first draw stands for the whole batch: mesh, colour, emissive and texture are read
        // from it alone, so they must be equal across the batch.
        const SkinnedDraw& d = frame.skinned[order[b.first]];
        // Must come before the vertex array is bound below, because a first upload ends by
        // unbinding it.
        GlMesh& g = gpu_mesh(d.mesh);
        glBindBufferRange(GL_UNIFORM_BUFFER, 0, bones_.get(), static_cast<GLintptr>(offsets_[bi]),
                          static_cast<GLsizeiptr>(kBlock));
        glUniform1i(stride, static_cast<GLint>(b.stride));
        glUniform4f(color, d.color.r, d.color.g, d.color.b, d.color.a);
        glUniform3f(emissive, d.emissive.r, d.emissive.g, d.emissive.b);
        const std::string texture(d.texture);
        glBindTexture(GL_TEXTURE_2D, textures.get(texture, GlTextureCache::Space::Srgb));
        bind_normal_map(program_, textures.normal_map(texture));
        glBindVertexArray(g.vao.get());
        glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats.draw_calls;
        stats.instances += static_cast<int>(b.count);
        stats.triangles += static_cast<long long>(g.index_count / 3) * static_cast<long long>(b.count);
    }
    glBindVertexArray(0);
}

}  // namespace horda
