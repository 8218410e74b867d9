/*
 * Turns a list of 2D commands into textured triangles and draws them in list order, so later
 * commands cover earlier ones. draw() picks a texture for each command, add_quad() appends its
 * corners to vertices_, and flush() sends the collected vertices when the texture or clip changes
 * and once more at the end. Every kind of command shares one program and vertex format, with plain
 * shapes using the white texture. flush() relies on draw() having bound the program, vertex array
 * and buffer.
 */
#include "platform/render/GlUiPass.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/Font.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlTextureCache.h"

namespace horda {

namespace {

// Horizontal and vertical placement of an alignment: 0 start, 0.5 middle, 1 end.
void align_factors(TextAlign a, float& ax, float& ay) {
    // Relies on the enum running row by row, three to a row. Value 5 gives 5 % 3 = 2, so ax = 1,
    // and 5 / 3 = 1, so ay = 0.5.
    const int i = static_cast<int>(a);
    ax = (i % 3) * 0.5f;
    ay = (i / 3) * 0.5f;
}

// Exact comparison is enough: clips that differ slightly only cost an extra draw call.
bool same_clip(const DrawRect& a, const DrawRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

GlUiPass::GlUiPass(GlTextureCache& textures)
    : textures_(textures), program_("ui", shaders::kUiVertex, shaders::kUiFragment) {
    vao_ = make_gl_vertex_array();
    vbo_ = make_gl_buffer();
    // The vertex array records the layout together with the buffer bound while each pointer is
    // set, so vbo_ must be bound first and draw() need not repeat the layout.
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, lx)));
    glEnableVertexAttribArray(4);
    // One attribute covers half_w, half_h and radius, so these three must stay adjacent in Vertex.
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, half_w)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, kind)));
    glBindVertexArray(0);
}

// Adds two triangles, six separate vertices. Each carries its offset from the centre and the half
// size: for x 10 to 30 and y 5 to 15, the first corner gets (-10, -5) with half sizes 10 and 5.
// Interpolation then gives each pixel its place within the rectangle, which a rounded corner can
// be worked out from.
void GlUiPass::add_quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                        const Color& c, float radius, float kind) {
    const float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
    auto v = [&](float x, float y, float u, float vv, float lx, float ly) {
        vertices_.push_back({x, y, u, vv, c.r, c.g, c.b, c.a, lx, ly, hw, hh, radius, kind});
    };
    v(x0, y0, u0, v0, -hw, -hh);
    v(x1, y0, u1, v0, hw, -hh);
    v(x1, y1, u1, v1, hw, hh);
    v(x0, y0, u0, v0, -hw, -hh);
    v(x1, y1, u1, v1, hw, hh);
    v(x0, y1, u0, v1, -hw, hh);
}

int GlUiPass::flush(GLuint texture, const DrawRect& clip, int height) {
    // Nothing is pending when the very first command changes the texture or clip, so no call is
    // made or counted.
    if (vertices_.empty()) return 0;
    // A clip width of zero or less means no clipping.
    if (clip.w > 0) {
        glEnable(GL_SCISSOR_TEST);
        // GL measures the scissor from the bottom edge, the clip from the top. At height 720, a
        // clip with y 100 and h 50 starts at 720 - 100 - 50 = 570.
        glScissor(static_cast<GLint>(clip.x),
                  static_cast<GLint>(static_cast<float>(height) - clip.y - clip.h),
                  static_cast<GLsizei>(clip.w), static_cast<GLsizei>(clip.h));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    return 1;
}

int GlUiPass::draw(const DrawList2D& list, int width, int height) {
    if (list.commands().empty()) return 0;
    // Order in the list decides what is on top, not depth. These depth, culling and blending
    // settings are still in force on return, so a later 3D pass has to set its own.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target leaves it opaque: 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("u_screen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.get());
    // The array buffer binding is not part of the vertex array, and glBufferData in flush() writes
    // to whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());

    const Font* font = Font::default_font();
    int calls = 0;
    GLuint texture = textures_.white();
    DrawRect clip;
    std::vector<GlyphQuad> glyphs;
    for (const DrawCommand2D& c : list.commands()) {
        GLuint want = textures_.white();
        if (c.kind == DrawCommand2D::Kind::Image) want = textures_.get(c.texture, GlTextureCache::Space::Raw);
        if (c.kind == DrawCommand2D::Kind::Text) {
            // Without a font, text is skipped before it can break up the current batch.
            if (!font) continue;
            want = textures_.font_atlas(font);
        }
        // The vertices collected so far belong to the old texture and clip, so they must be drawn
        // before either is replaced.
        if (want != texture || !same_clip(clip, c.clip)) {
            calls += flush(texture, clip, height);
            texture = want;
            clip = c.clip;
        }
        const DrawRect& r = c.rect;
        switch (c.kind) {
            case DrawCommand2D::Kind::Rect:
            case DrawCommand2D::Kind::Image:
                // Images keep their rows top first: v runs down the rectangle.
                add_quad(r.x, r.y, r.x + r.w, r.y + r.h, 0, 0, 1, 1, c.color, 0, 0);
                break;
            // The radius is capped at half the shorter side: a 40 x 20 rectangle asking for 30
            // gets 10, which makes its ends half circles.
            case DrawCommand2D::Kind::RoundedRect:
                add_quad(r.x, r.y, r.x + r.w, r.y + r.h, 0, 0, 1, 1, c.color,
                         std::min(c.corner_radius, std::min(r.w, r.h) * 0.5f), 0);
                break;
            case DrawCommand2D::Kind::Text: {
                float ax = 0, ay = 0;
                align_factors(c.align, ax, ay);
                const Vec2 size = font->measure(c.text, c.font_size);
                // Places the whole text block in the rectangle; glyph positions are relative to
                // this origin. Text 80 wide, centred in a width of 200, starts (200 - 80) * 0.5 =
                // 60 in. Text larger than the rectangle gives a negative offset and spills over.
                const float ox = r.x + (r.w - size.x) * ax, oy = r.y + (r.h - size.y) * ay;
                glyphs.clear();
                font->layout(c.text, c.font_size, ax, glyphs);
                for (const GlyphQuad& g : glyphs)
                    add_quad(ox + g.x0, oy + g.y0, ox + g.x1, oy + g.y1, g.u0, g.v0, g.u1, g.v1, c.color, 0,
                             1);
                break;
            }
        }
    }
    // The last batch has no following command to trigger its flush.
    calls += flush(texture, clip, height);
    // A scissor left on would also limit later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace horda
