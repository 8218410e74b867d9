#include "platform/render/GlSkinnedPass.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlTextureCache.h"
#include "platform/render/Model.h"

namespace horda {

namespace {

constexpr GLsizeiptr kPaletteBytes = Model::kMaxJoints * sizeof(Mat4);

struct SkinnedVertex {
    float position[3], normal[3], uv[2], color[4], weights[4];
    uint16_t joints[4];
};

}  // namespace

GlSkinnedPass::GlSkinnedPass(const char* vertex_source, const char* fragment_source)
    : program_("skinned", vertex_source, fragment_source) {
    const GLuint block = glGetUniformBlockIndex(program_.id(), "Bones");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(program_.id(), block, 0);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment_);
    alignment_ = std::max(alignment_, 16);
    bones_ = make_gl_buffer();
}

GlMesh& GlSkinnedPass::gpu_mesh(const std::shared_ptr<const MeshData>& mesh) {
    GlMesh& g = meshes_[mesh.get()];
    if (g.holds(mesh)) return g;
    const size_t n = mesh->positions.size();
    std::vector<SkinnedVertex> v(n);
    for (size_t i = 0; i < n; ++i) {
        SkinnedVertex& o = v[i];
        const Vec3 p = mesh->positions[i];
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
    glVertexAttribIPointer(5, 4, GL_UNSIGNED_SHORT, stride, reinterpret_cast<void*>(offsetof(SkinnedVertex, joints)));
    glBindVertexArray(0);
    return g;
}

void GlSkinnedPass::forget_dead_meshes() {
    std::erase_if(meshes_, [](const auto& kv) { return kv.second.source.expired(); });
}

void GlSkinnedPass::draw(const RenderFrame& frame, GlTextureCache& textures, RenderStats& stats) {
    if (frame.skinned.empty()) return;
    // Every draw's palette at an aligned offset of one buffer; each bound range spans a
    // whole palette, so the buffer ends with one palette of slack.
    offsets_.clear();
    size_t size = 0;
    for (const SkinnedDraw& d : frame.skinned) {
        offsets_.push_back(size);
        const size_t bytes = std::min<size_t>(d.bone_count, Model::kMaxJoints) * sizeof(Mat4);
        size += (bytes + static_cast<size_t>(alignment_) - 1) / static_cast<size_t>(alignment_) * static_cast<size_t>(alignment_);
    }
    staging_.assign(size + static_cast<size_t>(kPaletteBytes), 0);
    for (size_t i = 0; i < frame.skinned.size(); ++i) {
        const SkinnedDraw& d = frame.skinned[i];
        const size_t count = std::min<size_t>(d.bone_count, Model::kMaxJoints);
        if (d.first_bone + count <= frame.bones.size() && count > 0)
            std::memcpy(&staging_[offsets_[i]], glm::value_ptr(frame.bones[d.first_bone]), count * sizeof(Mat4));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, bones_.get());
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(staging_.size()), staging_.data(), GL_STREAM_DRAW);
    const GLint model = program_.uniform("u_model"), color = program_.uniform("u_color"),
                emissive = program_.uniform("u_emissive");
    glUniform1i(program_.uniform("u_unlit"), 0);
    for (size_t i = 0; i < frame.skinned.size(); ++i) {
        const SkinnedDraw& d = frame.skinned[i];
        if (!d.mesh || d.mesh->indices.empty()) continue;
        GlMesh& g = gpu_mesh(d.mesh);
        glBindBufferRange(GL_UNIFORM_BUFFER, 0, bones_.get(), static_cast<GLintptr>(offsets_[i]), kPaletteBytes);
        glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(d.model));
        glUniform4f(color, d.color.r, d.color.g, d.color.b, d.color.a);
        glUniform3f(emissive, d.emissive.r, d.emissive.g, d.emissive.b);
        glBindTexture(GL_TEXTURE_2D, textures.get(d.texture));
        glBindVertexArray(g.vao.get());
        glDrawElements(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr);
        ++stats.draw_calls;
        ++stats.instances;
        stats.triangles += g.index_count / 3;
    }
    glBindVertexArray(0);
}

}  // namespace horda
