/*
 * Turns asset paths into GL textures, from image files or generated patterns, and remembers the
 * outcome, failures included. get() searches the map for the requested colour space and on a miss
 * resolves, decodes and uploads; a failure is stored as an empty handle that reads as white from
 * then on. A path asked for in both spaces is therefore loaded twice. normal_map() builds on get()
 * and stores only ids, whose textures stay owned by the raw map. The font atlas is kept apart, one
 * at a time.
 */
#include "platform/render/GlTextureCache.h"

#include <vector>

#include "platform/render/Font.h"
#include "platform/render/GlProgram.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#include <stb_image.h>

namespace horda {

namespace {

// Returns size * size RGBA pixels, rows in order of y. The buffer starts at 255 and only the
// colour bytes are written, so alpha stays opaque. The fixed seed makes the noise the same on
// every run.
std::vector<unsigned char> procedural(const std::string& name, int size) {
    std::vector<unsigned char> px(static_cast<size_t>(size) * size * 4, 255);
    uint32_t seed = 2463534242u;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned char v = 255;
            if (name == "procedural/checker") {
                // Squares of 8 pixels: (8, 0) gives 1 + 0, odd, so 255; (8, 8) gives 1 + 1, even,
                // so 150. At size 64 there are 8 squares across, an even number, so the pattern
                // repeats without a seam.
                v = ((x / 8 + y / 8) % 2) ? 255 : 150;
            } else {  // noise: a grainy light grey, good for concrete and dirt
                seed ^= seed << 13;
                seed ^= seed >> 17;
                seed ^= seed << 5;
                // The remainder is 0 to 75, so values run from 180 to 255 and fit the byte.
                v = static_cast<unsigned char>(180 + seed % 76);
            }
            unsigned char* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = v;
        }
    }
    return px;
}

}  // namespace

GlTextureCache::GlTextureCache(Resolver resolve, ErrorSink error)
    : resolve_(std::move(resolve)), error_(std::move(error)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = upload_rgba(1, 1, white, false, Space::Raw);  // white is white in both spaces
}

GlTexture GlTextureCache::upload_rgba(int w, int h, const unsigned char* pixels, bool repeat, Space space) {
    GlTexture t = make_gl_texture();
    glBindTexture(GL_TEXTURE_2D, t.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, space == Space::Srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    // Four bytes a pixel, plus a third for the mipmaps: 64 x 64 counts as 16384 * 4 / 3 = 21845.
    // The cast comes first so the product is computed in 64 bits.
    bytes_ += static_cast<long long>(w) * h * 4 * 4 / 3;
    // The minifying filter below reads mipmaps; without the full chain the texture would be
    // incomplete and not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

GLuint GlTextureCache::get(const std::string& path, Space space) {
    if (path.empty()) return white_.get();
    auto& textures = textures_[static_cast<int>(space)];
    // An empty handle marks an earlier failure, so the file is not tried again and the error is
    // not repeated.
    if (auto it = textures.find(path); it != textures.end())
        return it->second ? it->second.get() : white_.get();
    GlTexture tex;
    if (path.rfind("procedural/", 0) == 0) {
        if (path != "procedural/checker" && path != "procedural/noise") {
            error_("unknown procedural texture " + path);
        } else {
            const auto px = procedural(path, 64);
            tex = upload_rgba(64, 64, px.data(), true, space);
        }
    } else {
        const std::string file = resolve_(path);
        int w = 0, h = 0, n = 0;
        // The final 4 makes stb_image deliver RGBA whatever the file holds, which is the layout
        // upload_rgba() expects; n receives the file's own channel count.
        unsigned char* px = file.empty() ? nullptr : stbi_load(file.c_str(), &w, &h, &n, 4);
        if (!px) {
            error_(file.empty() ? "texture not found: " + path
                                : "cannot read texture " + file + ": " + stbi_failure_reason());
        } else {
            tex = upload_rgba(w, h, px, true, space);
            stbi_image_free(px);
        }
    }
    // Taken before the handle is moved into the map. The GL name itself does not change with the
    // move.
    const GLuint id = tex ? tex.get() : white_.get();
    textures.emplace(path, std::move(tex));
    return id;
}

void bind_normal_map(const GlProgram& p, GLuint normal_map) {
    // Sets a uniform of the program in use, so p must be the current one. With no map, unit 1
    // keeps its old texture and this flag alone tells the shader.
    glUniform1i(p.uniform("u_normal_map"), normal_map ? 1 : 0);
    if (!normal_map) return;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, normal_map);
    glActiveTexture(GL_TEXTURE0);
}

GLuint GlTextureCache::normal_map(const std::string& colour_path) {
    if (colour_path.empty() || colour_path.rfind("procedural/", 0) == 0) return 0;
    // A stored 0 counts as an answer too, so the search for a file happens once per path.
    if (auto it = normal_maps_.find(colour_path); it != normal_maps_.end()) return it->second;
    const size_t dot = colour_path.rfind('.');
    const size_t slash = colour_path.rfind('/');
    GLuint id = 0;
    // The dot must come after the last slash to be an extension: "a.b/skin" has its only dot in
    // the folder name and gets no normal map.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        const std::string path = colour_path.substr(0, dot) + "_normal" + colour_path.substr(dot);
        // Resolving first keeps a missing file quiet, since get() would report it as an error.
        if (!resolve_(path).empty()) id = get(path, Space::Raw);
        if (id == white_.get()) id = 0;  // present but unreadable: reported by get, drawn flat
    }
    normal_maps_.emplace(colour_path, id);
    return id;
}

GLuint GlTextureCache::font_atlas(const Font* font) {
    if (!font) return 0;
    // The atlas is uploaded again only when a different font pointer is passed.
    if (font_source_ == font) return font_.get();
    font_ = make_gl_texture();
    font_source_ = font;
    glBindTexture(GL_TEXTURE_2D, font_.get());
    // Rows of one-byte pixels need not be multiples of 4 long. Under the default alignment of 4, a
    // row of 10 would be read as 12 and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->atlas_width(), font->atlas_height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, font->atlas().data());
    bytes_ -= font_bytes_;  // a new font's atlas replaces the old one
    font_bytes_ = static_cast<long long>(font->atlas_width()) * font->atlas_height() * 4 / 3;
    bytes_ += font_bytes_;
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return font_.get();
}

}  // namespace horda
