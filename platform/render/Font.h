#pragma once
// A TrueType font baked once into an 8-bit coverage atlas (ASCII and Latin-1, so the
// game's Spanish texts render), with text measurement and layout. No GL here: the
// null renderer and the UI measure text with it too.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace horda {

// One glyph's rectangle in pixels (y down, relative to the text block's top-left)
// and its place in the atlas (0..1).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};

class Font {
public:
    // Pixel height the atlas is baked at; other sizes scale it.
    static constexpr float kBakeSize = 64;

    // Throws std::runtime_error naming the file when it cannot be read or parsed.
    static std::unique_ptr<Font> load(const std::string& path);
    // The game's font: fonts/DejaVuSans.ttf among the assets, else the system's
    // DejaVu Sans (package fonts-dejavu-core). Null when neither exists; the reason is
    // in default_font_error().
    static const Font* default_font();
    static const std::string& default_font_error();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Width of the widest line and height of all lines, in pixels at `size`.
    Vec2 measure(const std::string& utf8, float size) const;
    float line_height(float size) const;
    // Glyph quads of the text block; each line is placed at `align_x` (0 left,
    // 0.5 centre, 1 right) of the block's width.
    void layout(const std::string& utf8, float size, float align_x, std::vector<GlyphQuad>& out) const;

    int atlas_width() const { return atlas_w_; }
    int atlas_height() const { return atlas_h_; }
    const std::vector<unsigned char>& atlas() const { return atlas_; }

private:
    struct Glyph {
        float x0, y0, x1, y1;  // offsets from the pen at kBakeSize, y down from the baseline
        float u0, v0, u1, v1;
        float advance;
    };
    Font() = default;
    const Glyph& glyph(uint32_t codepoint) const;
    float line_width(const std::vector<uint32_t>& line, float scale) const;

    std::vector<unsigned char> ttf_;
    std::vector<unsigned char> atlas_;
    int atlas_w_ = 0, atlas_h_ = 0;
    float ascent_ = 0, line_gap_ = 0;  // at kBakeSize
    std::vector<Glyph> glyphs_;        // codepoints 32..255
};

// Size of a text in pixels with the game's font (an estimate when no font exists).
Vec2 measure_text(const std::string& utf8, float size);

// Splits UTF-8 into code points (invalid bytes read as '?').
std::vector<uint32_t> decode_utf8(const std::string& s);

}  // namespace horda
