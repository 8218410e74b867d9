#pragma once
// Textures by asset path, loaded on first use with stb_image; a missing or broken
// file is reported once and drawn white. Names starting with "procedural/" are made
// here: "procedural/checker", "procedural/noise". A texture of colour for the 3D view is
// uploaded as sRGB (sampled as linear, for lighting in linear space); the UI's pictures,
// drawn as they are, and data (the font's coverage) are not.
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/render/GlHandle.h"

namespace horda {

class Font;
class GlProgram;

// Binds a lit draw's normal map (0: none) to texture unit 1 and tells the program; unit 0
// stays the active one.
void bind_normal_map(const GlProgram& program, GLuint normal_map);

class GlTextureCache {
public:
    using Resolver = std::function<std::string(const std::string&)>;  // asset path -> file, "" if none
    using ErrorSink = std::function<void(const std::string&)>;

    GlTextureCache(Resolver resolve, ErrorSink error);

    enum class Space { Srgb, Raw };
    // White 1x1 for "".
    GLuint get(const std::string& asset_path, Space space);
    GLuint white() const { return white_.get(); }
    // The normal map painted for a texture of colour: the file beside it named with
    // "_normal" before the extension ("textures/skin.png": "textures/skin_normal.png"), read
    // as data; 0 when there is none (no error: most textures have none).
    GLuint normal_map(const std::string& colour_path);
    // The font atlas as a single-channel texture (0 when there is no font).
    GLuint font_atlas(const Font* font);
    // GPU memory of every texture uploaded so far, with its mipmap chain (a third more).
    long long bytes() const { return bytes_; }

private:
    GlTexture upload_rgba(int w, int h, const unsigned char* pixels, bool repeat, Space space);

    Resolver resolve_;
    ErrorSink error_;
    GlTexture white_;
    GlTexture font_;
    const Font* font_source_ = nullptr;
    long long bytes_ = 0, font_bytes_ = 0;
    std::unordered_map<std::string, GlTexture> textures_[2];  // by Space
    std::unordered_map<std::string, GLuint> normal_maps_;     // by the colour texture's path
};

}  // namespace horda
