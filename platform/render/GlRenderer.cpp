/*
 * Draws one RenderFrame through GL in a fixed order: opaque and skinned meshes, debug lines,
 * decals, transparent meshes, world texts, blended then additive billboards, and last the UI. Mesh
 * instances for the whole frame are packed once into instance_data_ and batch_offsets_, which both
 * the opaque and the transparent pass read. World geometry that isn't a mesh goes into sprites_,
 * is uploaded as one buffer and is drawn as ranges that build_sprites records. GPU copies of
 * meshes are made on first use and swept out some frames after their MeshData dies. A draw starts
 * by clearing stats_, and the passes then fill it.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/ColorSpace.h"
#include "platform/render/Font.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlSkinnedPass.h"
#include "platform/render/GlUiPass.h"

namespace horda {

namespace {

// The layout is shared by gather_instances, which writes it, and gpu_mesh, which describes it to
// GL; change them together. 32 floats make a stride of 128 bytes.
constexpr int kInstanceFloats = 32;  // model 16, normal matrix 9, colour 4, emissive 3

std::string joined(std::initializer_list<const char*> parts) {
    std::string s;
    for (const char* p : parts) s.append(p);
    return s;
}
// The order of the pieces matters here and in the builders below: the first one opens with
// #version, which GLSL wants ahead of everything else, and uniforms and functions must be declared
// before the body that uses them.
std::string mesh_vertex() {
    return joined(
        {shaders::kMeshVertex, shaders::kMeshVaryings, shaders::kColorSpace, shaders::kMeshVertexBody});
}
std::string skinned_vertex() {
    return joined(
        {shaders::kSkinnedVertex, shaders::kMeshVaryings, shaders::kColorSpace, shaders::kSkinnedVertexBody});
}
std::string mesh_fragment() {
    return joined({shaders::kMeshFragmentHead, shaders::kColorSpace, shaders::kToneMap, shaders::kFogFunction,
                   shaders::kMeshFragmentBody});
}
std::string sprite_fragment() {
    return joined({shaders::kSpriteFragmentHead, shaders::kFogFunction, shaders::kDecalFunction,
                   shaders::kSpriteFragmentBody});
}

// Captures whichever buffer is bound to GL_ARRAY_BUFFER at the call, so the instance buffer has to
// be bound first. The divisor of 1 advances the attribute once per instance instead of once per
// vertex.
void instance_attribute(GLuint location, GLint size, size_t float_offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                          reinterpret_cast<void*>(float_offset * sizeof(float)));
    glVertexAttribDivisor(location, 1);
}

// With fog on and no background chosen, the clear colour is the fog's, so distant surfaces fade
// into the background instead of standing out against it.
Color background_of(const RenderSettings& s) {
    return (s.fog && !s.background_set) ? s.fog_color : s.background;
}

}  // namespace

// Members are built in the order the class declares them, and textures_ must stay ahead of ui_,
// which is given a reference to the cache. The body then describes SpriteVertex once in
// sprite_vao_; later uploads refill the same buffer object, so these attribute pointers stay
// valid.
GlRenderer::GlRenderer(GlTextureCache::Resolver resolve, GlTextureCache::ErrorSink error)
    : mesh_program_("mesh", mesh_vertex().c_str(), mesh_fragment().c_str()),
      sprite_program_("sprite", shaders::kSpriteVertex, sprite_fragment().c_str()),
      textures_(std::make_unique<GlTextureCache>(std::move(resolve), std::move(error))),
      ui_(std::make_unique<GlUiPass>(*textures_)),
      skinned_(std::make_unique<GlSkinnedPass>(skinned_vertex().c_str(), mesh_fragment().c_str())) {
    sprite_vao_ = make_gl_vertex_array();
    sprite_buffer_ = make_gl_buffer();
    glBindVertexArray(sprite_vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, sprite_buffer_.get());
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
    glBindVertexArray(0);
}

// Defined here because the header only forward-declares GlUiPass and GlSkinnedPass, and unique_ptr
// needs the complete types to delete them.
GlRenderer::~GlRenderer() = default;

// Returns the GPU copy of a mesh, uploading it if the entry is new or was made for another
// MeshData that lived at the same address. The reference survives later insertions into meshes_,
// but not the erasure of its entry by forget_dead_meshes. After an upload no vertex array is
// bound, so callers bind the one they need themselves.
GlMesh& GlRenderer::gpu_mesh(const std::shared_ptr<const MeshData>& mesh) {
    GlMesh& g = meshes_[mesh.get()];
    if (g.holds(mesh)) return g;
    const size_t n = mesh->positions.size();
    std::vector<float> v;
    v.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 p = mesh->positions[i];
        // Normals, uvs and colours may be shorter than the positions; the missing ones get
        // defaults, so each vertex still has its full 12 floats.
        const Vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : Vec3(0, 1, 0);
        const Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2(0);
        const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color{};
        v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    g.upload(mesh, v.data(), v.size() * sizeof(float));
    constexpr GLsizei stride = 12 * sizeof(float);
    // upload left the vertex array and the vertex buffer bound, and these pointers attach to both.
    // The offsets follow the insert above: position at float 0, normal at 3, uv at 6, colour at 8.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    // The per-instance attributes read the mesh's own instance buffer from its start,
    // described here once: a frame binds the vertex array and refills that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, g.instances.get());
    // A matrix attribute takes one location per column: the model matrix fills 3 to 6 and the
    // normal matrix 7 to 9. Colour starts at float 25 (16 + 9) and emissive at 29, whose three
    // floats end exactly at 32.
    for (GLuint c = 0; c < 4; ++c) instance_attribute(3 + c, 4, c * 4);
    for (GLuint c = 0; c < 3; ++c) instance_attribute(7 + c, 3, 16 + c * 3);
    instance_attribute(10, 4, 25);
    instance_attribute(11, 3, 29);
    glBindVertexArray(0);
    return g;
}

// An expired source means that no one else holds the mesh, so its entry can't be asked for again
// except by a new mesh at the same address, which would upload anyway.
void GlRenderer::forget_dead_meshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) it = meshes_.erase(it);
        else ++it;
    }
}

// glUniform calls act on the program in use, so p.use() has to come first. The sprite program has
// no u_normal_texture; its location is -1 and GL ignores that call.
void GlRenderer::set_common_uniforms(const GlProgram& p, const RenderFrame& frame, const Mat4& vp) const {
    const RenderSettings& s = frame.settings;
    glUniformMatrix4fv(p.uniform("u_view_projection"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3fv(p.uniform("u_camera"), 1, glm::value_ptr(frame.camera_position));
    glUniform4f(p.uniform("u_fog"), s.fog_start, s.fog_end, s.fog_density, s.fog ? 1.0f : 0.0f);
    glUniform3f(p.uniform("u_fog_color"), s.fog_color.r, s.fog_color.g,
                s.fog_color.b);  // sRGB: fog blends as seen
    glUniform1i(p.uniform("u_texture"), 0);
    glUniform1i(p.uniform("u_normal_texture"), 1);
}

// Sends the first directional light as the sun and packs point and spot lights into arrays, in
// frame order, up to kMaxLights. The arrays are uploaded whole, with zeros in the unused slots,
// and the shader loops only to u_light_count. stats_.lights is assigned, not added to, so calling
// this for a second program doesn't count the lights twice.
void GlRenderer::set_light_uniforms(const GlProgram& p, const RenderFrame& frame) {
    const Vec3 ambient = srgb_to_linear(frame.settings.ambient);
    glUniform3f(p.uniform("u_ambient"), ambient.r, ambient.g, ambient.b);
    glUniform1f(p.uniform("u_exposure"), frame.settings.exposure);
    Vec3 sun_dir(0, -1, 0), sun_color(0);
    float pos[4 * kMaxLights] = {}, col[4 * kMaxLights] = {}, dir[4 * kMaxLights] = {},
                  inner[kMaxLights] = {};
    int count = 0;
    bool sun_done = false;
    for (const LightData& l : frame.lights) {
        if (l.type == LightData::Type::Directional) {
            if (!sun_done) {
                sun_dir = glm::normalize(l.direction);
                sun_color = l.color;
                sun_done = true;
            }
            continue;
        }
        if (count == kMaxLights) break;
        const int i = count++;
        pos[4 * i + 0] = l.position.x;
        pos[4 * i + 1] = l.position.y;
        pos[4 * i + 2] = l.position.z;
        pos[4 * i + 3] = std::max(l.range, 0.001f);
        col[4 * i + 0] = l.color.x;
        col[4 * i + 1] = l.color.y;
        col[4 * i + 2] = l.color.z;
        // The shader tells the types apart by comparing this with 1.5, and applies the cone only
        // to a spot.
        col[4 * i + 3] = l.type == LightData::Type::Spot ? 2.0f : 1.0f;
        const Vec3 d = glm::normalize(l.direction);
        // spot_angle is the full cone, so it is halved. At 60 degrees the outer edge lies at 30
        // (cosine about 0.866) and the inner one at 24 (about 0.914); the shader fades between
        // those two cosines. The clamp keeps the half angle between 0.5 and 89.5 degrees.
        const float half = glm::radians(std::clamp(l.spot_angle, 1.0f, 179.0f) * 0.5f);
        dir[4 * i + 0] = d.x;
        dir[4 * i + 1] = d.y;
        dir[4 * i + 2] = d.z;
        dir[4 * i + 3] = std::cos(half);
        inner[i] = std::cos(half * 0.8f);  // a soft rim: the outer fifth of the cone fades
    }
    glUniform3fv(p.uniform("u_sun_direction"), 1, glm::value_ptr(sun_dir));
    glUniform3fv(p.uniform("u_sun_color"), 1, glm::value_ptr(sun_color));
    glUniform1i(p.uniform("u_light_count"), count);
    glUniform4fv(p.uniform("u_light_position"), kMaxLights, pos);
    glUniform4fv(p.uniform("u_light_color"), kMaxLights, col);
    glUniform4fv(p.uniform("u_light_direction"), kMaxLights, dir);
    glUniform1fv(p.uniform("u_light_inner"), kMaxLights, inner);
    stats_.lights = count + (sun_done ? 1 : 0);
}

// Packs the instances of all batches, including those draw_batches will skip, so that
// batch_offsets_ has the same indices as frame.batches. Batches of 3, 0 and 5 instances get
// offsets 0, 3 and 3, and the last one's data starts at float 96.
void GlRenderer::gather_instances(const RenderFrame& frame) {
    instance_data_.clear();
    batch_offsets_.clear();
    size_t first = 0;
    for (const MeshBatch& b : frame.batches) {
        batch_offsets_.push_back(first);
        for (const MeshInstance& inst : b.instances) {
            const float* m = glm::value_ptr(inst.model);
            instance_data_.insert(instance_data_.end(), m, m + 16);
            // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling:
            // a model stretched by 2 along x scales a normal's x by 0.5. The fragment shader
            // normalizes the result.
            const glm::mat3 n = glm::inverseTranspose(glm::mat3(inst.model));
            const float* nm = glm::value_ptr(n);
            instance_data_.insert(instance_data_.end(), nm, nm + 9);
            instance_data_.insert(instance_data_.end(),
                                  {inst.color.r, inst.color.g, inst.color.b, inst.color.a, inst.emissive.r,
                                   inst.emissive.g, inst.emissive.b});
        }
        first += b.instances.size();
    }
}

// Draws the batches of one kind in frame order, without sorting them. It needs gather_instances to
// have run for this same frame and mesh_program_ to be in use, since it sets uniforms and reads
// batch_offsets_.
void GlRenderer::draw_batches(const RenderFrame& frame, bool transparent) {
    for (size_t bi = 0; bi < frame.batches.size(); ++bi) {
        const MeshBatch& b = frame.batches[bi];
        if (b.transparent != transparent || b.instances.empty() || !b.mesh || b.mesh->indices.empty())
            continue;
        GlMesh& g = gpu_mesh(b.mesh);
        glBindVertexArray(g.vao.get());
        // A mesh in two batches of a frame refills its buffer for the second: the store
        // the first draw reads is orphaned, not overwritten.
        glBindBuffer(GL_ARRAY_BUFFER, g.instances.get());
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(b.instances.size() * kInstanceFloats * sizeof(float)),
                     instance_data_.data() + batch_offsets_[bi] * kInstanceFloats, GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, textures_->get(b.texture, GlTextureCache::Space::Srgb));
        bind_normal_map(mesh_program_, b.unlit ? 0 : textures_->normal_map(b.texture));
        glUniform1i(mesh_program_.uniform("u_unlit"), b.unlit ? 1 : 0);
        glDrawElementsInstanced(GL_TRIANGLES, g.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instances.size()));
        ++stats_.draw_calls;
        stats_.instances += static_cast<int>(b.instances.size());
        // Counts triangles over all instances: 36 indices drawn for 10 instances add 120.
        stats_.triangles +=
            static_cast<long long>(g.index_count / 3) * static_cast<long long>(b.instances.size());
    }
    glBindVertexArray(0);
}

// Each section notes the size of sprites_ before and after its pushes, so the ranges follow one
// another without overlap: one decal takes vertices 0 to 5, and two debug lines after it get first
// 6 and count 4. The ranges are valid for drawing only once this has run for the frame.
void GlRenderer::build_sprites(const RenderFrame& frame) {
    sprites_.clear();
    auto push = [&](const Vec3& p, float u, float v, const Color& c) {
        sprites_.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
    };
    // Decals: blood first, then holes; each a square on its plane, a hair off the surface.
    for (int kind = 0; kind < 2; ++kind) {
        size_t& first = kind == 0 ? blood_first_ : holes_first_;
        size_t& count = kind == 0 ? blood_count_ : holes_count_;
        first = sprites_.size();
        for (const Decal& d : frame.decals) {
            if ((d.kind == Decal::Kind::Blood) != (kind == 0)) continue;
            const Vec3 n = glm::normalize(d.normal);
            // A helper axis nearly parallel to the normal would give a cross product close to
            // zero, which can't be normalized reliably. Floors and ceilings therefore use x, and
            // other surfaces use y.
            const Vec3 any = std::abs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
            const Vec3 t0 = glm::normalize(glm::cross(any, n)), b0 = glm::cross(n, t0);
            const float ang = glm::radians(d.rotation), c = std::cos(ang), sn = std::sin(ang);
            // Rotates the two tangents within the plane and scales them to half the size, so a
            // decal of size 2 reaches 1 unit to each side of its centre.
            const Vec3 t = (t0 * c + b0 * sn) * (d.size * 0.5f), b = (b0 * c - t0 * sn) * (d.size * 0.5f);
            const Vec3 p = d.position + n * 0.005f;
            // Alpha carries the decal's seed, not its opacity; the decal shader reads it to vary
            // the shape.
            const Color col{d.color.r, d.color.g, d.color.b, d.seed};
            push(p - t - b, -1, -1, col);
            push(p + t - b, 1, -1, col);
            push(p + t + b, 1, 1, col);
            push(p - t - b, -1, -1, col);
            push(p + t + b, 1, 1, col);
            push(p - t + b, -1, 1, col);
        }
        count = sprites_.size() - first;
    }

    lines_first_ = sprites_.size();
    for (const DebugLine& l : frame.lines) {
        push(l.a, 0, 0, l.color);
        push(l.b, 0, 0, l.color);
    }
    lines_count_ = sprites_.size() - lines_first_;

    text_first_ = sprites_.size();
    // Without a default font no glyphs are pushed, text_count_ stays 0, and draw then never asks
    // for the font's atlas.
    if (const Font* font = Font::default_font()) {
        std::vector<GlyphQuad> glyphs;
        for (const WorldTextItem& t : frame.texts) {
            glyphs.clear();
            // Laid out at the bake size, then scaled to `size` world units per line.
            font->layout(t.text, Font::kBakeSize, 0.5f, glyphs);
            const Vec2 block = font->measure(t.text, Font::kBakeSize);
            // World units per baked pixel: with a line height of 40 pixels and a size of 0.4, k is
            // 0.01.
            const float k = t.size / font->line_height(Font::kBakeSize);
            for (const GlyphQuad& g : glyphs) {
                // Pixels (y down) to local XY (y up), centred on the object.
                auto at = [&](float x, float y) {
                    // For a block of 100 by 40 pixels and k of 0.01, pixel (0, 0) lands at local
                    // (-0.5, 0.2), the top left corner.
                    return Vec3(t.model * Vec4((x - block.x * 0.5f) * k, (block.y * 0.5f - y) * k, 0, 1));
                };
                const Vec3 a = at(g.x0, g.y0), b = at(g.x1, g.y0), c = at(g.x1, g.y1), d = at(g.x0, g.y1);
                push(a, g.u0, g.v0, t.color);
                push(b, g.u1, g.v0, t.color);
                push(c, g.u1, g.v1, t.color);
                push(a, g.u0, g.v0, t.color);
                push(c, g.u1, g.v1, t.color);
                push(d, g.u0, g.v1, t.color);
            }
        }
    }
    text_count_ = sprites_.size() - text_first_;

    auto billboards = [&](bool additive, size_t& first, size_t& count) {
        first = sprites_.size();
        std::vector<const Billboard*> list;
        for (const Billboard& b : frame.billboards)
            if (b.additive == additive) list.push_back(&b);
        // Blending over what is already drawn depends on order, so the farthest go first; squared
        // distances sort the same as distances and need no root. Additive ones are sums, which
        // come out alike in any order, and stay unsorted.
        if (!additive) {  // blended ones back to front
            const Vec3 cam = frame.camera_position;
            std::sort(list.begin(), list.end(), [&](const Billboard* a, const Billboard* b) {
                return glm::dot(a->position - cam, a->position - cam) >
                       glm::dot(b->position - cam, b->position - cam);
            });
        }
        for (const Billboard* b : list) {
            const float ang = glm::radians(b->rotation), c = std::cos(ang), s = std::sin(ang);
            // Turns the camera's right and up vectors by the billboard's rotation, so the square
            // faces the view whatever its angle.
            const Vec3 r = (frame.camera_right * c + frame.camera_up * s) * (b->size * 0.5f);
            const Vec3 u = (frame.camera_up * c - frame.camera_right * s) * (b->size * 0.5f);
            const Vec3 p = b->position;
            push(p - r - u, 0, 0, b->color);
            push(p + r - u, 1, 0, b->color);
            push(p + r + u, 1, 1, b->color);
            push(p - r - u, 0, 0, b->color);
            push(p + r + u, 1, 1, b->color);
            push(p - r + u, 0, 1, b->color);
        }
        count = sprites_.size() - first;
    };
    billboards(false, blend_first_, blend_count_);
    billboards(true, add_first_, add_count_);

    // One upload serves all the sprite draws of the frame. Storage is replaced each time, while
    // the buffer's name, which sprite_vao_ refers to, stays the same.
    glBindBuffer(GL_ARRAY_BUFFER, sprite_buffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprites_.size() * sizeof(SpriteVertex)),
                 sprites_.empty() ? nullptr : sprites_.data(), GL_STREAM_DRAW);
}

// Expects sprite_program_ in use and sprite_vao_ bound. shader_mode picks the branch of the sprite
// fragment shader through u_mode.
void GlRenderer::draw_sprite_range(GLenum mode, size_t first, size_t count, int shader_mode) {
    if (count == 0) return;
    glUniform1i(sprite_program_.uniform("u_mode"), shader_mode);
    glDrawArrays(mode, static_cast<GLint>(first), static_cast<GLsizei>(count));
    ++stats_.draw_calls;
    if (mode == GL_TRIANGLES) stats_.triangles += static_cast<long long>(count / 3);
}

void GlRenderer::draw(const RenderFrame& frame) {
    stats_ = {};
    ++frame_counter_;
    // Sweeping every 300th frame spares the other frames a walk over the maps; until then a dead
    // mesh's buffers stay allocated.
    if (frame_counter_ % 300 == 0) {
        forget_dead_meshes();
        skinned_->forget_dead_meshes();
    }
    width_ = std::max(frame.width, 1);
    height_ = std::max(frame.height, 1);
    GLint screen = 0;
    // The caller's framebuffer may not be 0, so it is remembered before scene_target_ binds its
    // own, and present gets it back.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    const float scale = std::clamp(frame.scene_scale, 0.5f, 1.0f);
    // Without a camera there is no 3D picture to shrink, so the clear goes straight to the screen.
    // With one, 1280 x 720 at a scale of 0.75 renders the scene at 960 x 540.
    const bool scaled = frame.has_camera && scale < 0.999f;
    const int scene_w = scaled ? std::max(1, int(std::lround(width_ * scale))) : width_;
    const int scene_h = scaled ? std::max(1, int(std::lround(height_ * scale))) : height_;
    stats_.scene_pixels = frame.has_camera ? (long long)scene_w * scene_h : 0;
    if (scaled) scene_target_.bind(scene_w, scene_h);
    else glViewport(0, 0, width_, height_);
    const Color bg = background_of(frame.settings);
    glClearColor(bg.r, bg.g, bg.b, 1);
    // glClear obeys the depth mask; with it off, the old depth values would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);

    if (frame.has_camera) {
        const Mat4 vp = frame.projection * frame.view;
        // Opaque meshes.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // our triangles are clockwise seen from the front
        glDisable(GL_BLEND);
        mesh_program_.use();
        set_common_uniforms(mesh_program_, frame, vp);
        set_light_uniforms(mesh_program_, frame);
        gather_instances(frame);
        draw_batches(frame, false);
        // Uniforms belong to a program, so the skinned one needs its own copy of the camera, fog
        // and light values.
        if (!frame.skinned.empty()) {
            skinned_->program().use();
            set_common_uniforms(skinned_->program(), frame, vp);
            set_light_uniforms(skinned_->program(), frame);
            skinned_->draw(frame, *textures_, stats_);
        }

        // Must come before the first draw_sprite_range below, which reads the ranges and the
        // buffer made here.
        build_sprites(frame);
        sprite_program_.use();
        set_common_uniforms(sprite_program_, frame, vp);
        glBindVertexArray(sprite_vao_.get());
        draw_sprite_range(GL_LINES, lines_first_, lines_count_, 2);
        if (blood_count_ || holes_count_) {
            // Decals multiply what the surfaces under them show, in front of them only.
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative offsets pull the decals towards the viewer in depth, so they don't flicker
            // against the surface they lie on.
            glPolygonOffset(-1, -2);
            glEnable(GL_BLEND);
            // The result is the decal's output times the colour already there: white leaves the
            // surface alone, and 0.5 halves it.
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            draw_sprite_range(GL_TRIANGLES, blood_first_, blood_count_, 3);
            draw_sprite_range(GL_TRIANGLES, holes_first_, holes_count_, 4);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
        }
        glBindVertexArray(0);

        // Transparent meshes, then texts and particles: blended, no depth writes.
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5
        // over 1 gives 0.5 + 1 * 0.5 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // The common and light uniforms set for the opaque pass are still stored in this program,
        // and the instance data is still this frame's, so neither is prepared again.
        mesh_program_.use();
        draw_batches(frame, true);

        glDisable(GL_CULL_FACE);
        sprite_program_.use();
        glBindVertexArray(sprite_vao_.get());
        if (text_count_) glBindTexture(GL_TEXTURE_2D, textures_->font_atlas(Font::default_font()));
        draw_sprite_range(GL_TRIANGLES, text_first_, text_count_, 1);
        draw_sprite_range(GL_TRIANGLES, blend_first_, blend_count_, 0);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        draw_sprite_range(GL_TRIANGLES, add_first_, add_count_, 0);
        glBindVertexArray(0);
        // Depth writes go back on before the scene ends, matching the state the opaque pass relies
        // on.
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        if (scaled) scene_target_.present(GLuint(screen), width_, height_);
    }
    // Drawn after present, on the screen's framebuffer and at its full size, and also when the
    // frame has no camera.
    if (frame.ui) {
        stats_.ui_draw_calls = ui_->draw(*frame.ui, width_, height_);
        stats_.draw_calls += stats_.ui_draw_calls;
    }
    stats_.texture_bytes = textures_->bytes();
}

// Reads the framebuffer bound at the time of the call, at the size of the last drawn frame. width_
// is 0 only until the first draw, which clamps it to at least 1, so an earlier call returns false.
// rgba is left untouched on failure.
bool GlRenderer::read_pixels(int& width, int& height, std::vector<uint8_t>& rgba) {
    if (width_ == 0) return false;
    width = width_;
    height = height_;
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL's first row is the bottom one.
    rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(width) * 4;
    // Copies the rows in reverse: with a height of 3, output rows 0, 1 and 2 come from GL rows 2,
    // 1 and 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&rows[static_cast<size_t>(height - 1 - y) * stride], stride,
                    &rgba[static_cast<size_t>(y) * stride]);
    return true;
}

}  // namespace horda
