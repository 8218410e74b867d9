/*
 * Loads a TrueType file, packs its glyphs into one atlas and turns UTF-8 text into sizes and
 * textured quads. Text is decoded to code points, split into lines, then walked glyph by glyph
 * with advances scaled from the bake size. Measuring and layout share the same line splitting and
 * width sums, so a measured block matches what is laid out. The default font is loaded on first
 * request and its outcome, success or failure, is kept for the process.
 */
#include "platform/render/Font.h"

#include "platform/core/GameAssetDirs.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace horda {

namespace {
constexpr uint32_t kFirst = 32, kLast = 255;
const char* const kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string& font_error() {
    static std::string e;
    return e;
}
}  // namespace

std::vector<uint32_t> decode_utf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence. A sequence cut off by the end of the string is refused below,
        // before its bytes are read.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
            out.push_back('?');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For C3 B1: 0xC3 & 0x1F = 3, then (3 << 6) | 0x31 =
        // 241, which is ñ.
        uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3f);
        }
        if (!ok) {
            out.push_back('?');
            // Skips only the lead byte, so a valid character right after a broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open font " + path);
    std::unique_ptr<Font> f(new Font());
    f->ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (f->ttf_.empty() ||
        !stbtt_InitFont(&info, f->ttf_.data(), stbtt_GetFontOffsetForIndex(f->ttf_.data(), 0)))
        throw std::runtime_error("not a TrueType font: " + path);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    f->ascent_ = ascent * scale;
    // The scale makes ascent minus descent equal kBakeSize, so what remains is the font's own line
    // gap in baked pixels.
    f->line_gap_ = (ascent - descent + gap) * scale - kBakeSize;

    f->atlas_w_ = 1024;
    f->atlas_h_ = 1024;
    f->atlas_.assign(static_cast<size_t>(f->atlas_w_) * f->atlas_h_, 0);
    std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
    stbtt_pack_context pc;
    // Two pixels of padding keep neighbouring glyphs from bleeding into each other when the atlas
    // is sampled at other sizes.
    if (!stbtt_PackBegin(&pc, f->atlas_.data(), f->atlas_w_, f->atlas_h_, 0, 2, nullptr))
        throw std::runtime_error("cannot bake font " + path);
    const int ok = stbtt_PackFontRange(&pc, f->ttf_.data(), 0, kBakeSize, kFirst,
                                       static_cast<int>(packed.size()), packed.data());
    stbtt_PackEnd(&pc);
    if (!ok) throw std::runtime_error("font atlas too small for " + path);
    // Order matters: glyph() indexes this list by code point minus kFirst.
    for (const stbtt_packedchar& p : packed) {
        f->glyphs_.push_back({p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / static_cast<float>(f->atlas_w_),
                              p.y0 / static_cast<float>(f->atlas_h_), p.x1 / static_cast<float>(f->atlas_w_),
                              p.y1 / static_cast<float>(f->atlas_h_), p.xadvance});
    }
    return f;
}

const Font* Font::default_font() {
    // The static initialiser runs once, so a failed search is not repeated. The first candidate
    // that opens decides: if it fails to parse, the later ones are not tried.
    static const std::unique_ptr<Font> font = [] {
        // The game's own copy first (source or build assets: phones have no system font).
        std::vector<std::string> candidates;
        for (const std::string& dir : game_asset_dirs()) candidates.push_back(dir + "/fonts/DejaVuSans.ttf");
        candidates.push_back(kSystemFont);
        for (const std::string& path : candidates) {
            if (!std::ifstream(path)) continue;
            try {
                return load(path);
            } catch (const std::exception& e) {
                font_error() = e.what();
                return std::unique_ptr<Font>();
            }
        }
        std::string why = "no font: install the package fonts-dejavu-core (";
        why.append(kSystemFont).append(")");
        font_error() = why;
        return std::unique_ptr<Font>();
    }();
    return font.get();
}

// Filled in by default_font(), so call that first.
const std::string& Font::default_font_error() { return font_error(); }

const Font::Glyph& Font::glyph(uint32_t cp) const {
    // Characters outside the baked range are drawn and measured as '?'.
    if (cp < kFirst || cp > kLast) cp = '?';
    return glyphs_[cp - kFirst];
}

float Font::line_height(float size) const { return size * (kBakeSize + line_gap_) / kBakeSize; }

float Font::line_width(const std::vector<uint32_t>& line, float scale) const {
    float w = 0;
    for (uint32_t cp : line) w += glyph(cp).advance * scale;
    return w;
}

namespace {
std::vector<std::vector<uint32_t>> split_lines(const std::string& utf8) {
    // Starts with one line, so empty text still has the height of one line, and a trailing newline
    // adds another.
    std::vector<std::vector<uint32_t>> lines(1);
    for (uint32_t cp : decode_utf8(utf8)) {
        if (cp == '\n') lines.emplace_back();
        else if (cp != '\r') lines.back().push_back(cp);
    }
    return lines;
}
}  // namespace

Vec2 Font::measure(const std::string& utf8, float size) const {
    const float scale = size / kBakeSize;
    const auto lines = split_lines(utf8);
    float w = 0;
    for (const auto& l : lines) w = std::max(w, line_width(l, scale));
    return {w, line_height(size) * static_cast<float>(lines.size())};
}

// Appends to `out` without clearing it. A 60 pixel line in a 100 pixel block starts at 20 with
// `align_x` 0.5.
void Font::layout(const std::string& utf8, float size, float align_x, std::vector<GlyphQuad>& out) const {
    const float scale = size / kBakeSize;
    const auto lines = split_lines(utf8);
    float block_w = 0;
    for (const auto& l : lines) block_w = std::max(block_w, line_width(l, scale));
    // Half the line gap goes above the first line; the other half ends up below the last.
    float baseline = (ascent_ + line_gap_ * 0.5f) * scale;
    for (const auto& l : lines) {
        float pen = (block_w - line_width(l, scale)) * align_x;
        for (uint32_t cp : l) {
            const Glyph& g = glyph(cp);
            // A glyph without width, such as a space, adds no quad but still moves the pen.
            if (g.x1 > g.x0) {
                out.push_back({pen + g.x0 * scale, baseline + g.y0 * scale, pen + g.x1 * scale,
                               baseline + g.y1 * scale, g.u0, g.v0, g.u1, g.v1});
            }
            pen += g.advance * scale;
        }
        baseline += line_height(size);
    }
}

Vec2 measure_text(const std::string& utf8, float size) {
    if (const Font* f = Font::default_font()) return f->measure(utf8, size);
    // No font: a plausible estimate so layouts stay sensible.
    size_t lines = 1, longest = 0, current = 0;
    for (uint32_t cp : decode_utf8(utf8)) {
        if (cp == '\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    // "ab\nabc" at size 10 has a longest line of 3 and 2 lines, so 16.5 by 24.
    return {0.55f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines)};
}

}  // namespace horda
