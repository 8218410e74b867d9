/*
 * Decides which links are acceptable, finds assets on disk, parses inset text and derives the
 * screen's safe area; set_screen uses the insets stored when it runs.
 */
#include "platform/core/Services.h"

#include "platform/core/AssetName.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace horda {

bool is_safe_link(const std::string& url) {
    std::string lower(url.size(), '\0');
    std::transform(url.begin(), url.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (unsigned char c : url)
        if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    auto starts = [&](const char* p) { return lower.rfind(p, 0) == 0; };
    if (starts("http://") || starts("https://")) return url.size() > (starts("https://") ? 8u : 7u);
    if (starts("mailto:")) return url.size() > 7;
    return false;
}

std::string Assets::resolve(const std::string& relative) const {
    if (!valid_asset_name(relative, true)) return {};
    for (const auto& root : roots) {
        const std::filesystem::path p = std::filesystem::path(root) / relative;
        std::error_code ec;
        // The error_code overload doesn't throw, so a root that can't be read counts as a miss and
        // the search goes on.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

bool parse_safe_insets(const std::string& text, SafeInsets& insets, std::string& error) {
    float v[4] = {0, 0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',', start);
        // The first three parts must end in a comma and the fourth must not, so "1,2,3" and
        // "1,2,3,4,5" both stop here.
        if ((i < 3) != (comma != std::string::npos)) break;
        const std::string part = text.substr(start, i < 3 ? comma - start : std::string::npos);
        // Five digits at most keep std::stoi within int; signs and spaces are refused too.
        if (part.empty() || part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos)
            break;
        v[i] = static_cast<float>(std::stoi(part));
        start = comma + 1;
        if (i == 3) {
            insets = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }
    error = "expected LEFT,TOP,RIGHT,BOTTOM in pixels such as 110,0,0,0, got \"" + text + "\"";
    return false;
}

void AppServices::set_screen(int width, int height) {
    screen_width = width;
    screen_height = height;
    const float w = static_cast<float>(width) - safe_insets.left - safe_insets.right;
    const float h = static_cast<float>(height) - safe_insets.top - safe_insets.bottom;
    // One axis without room drops the insets on both: width 100 with 60 on either side leaves -20,
    // so the whole screen is used.
    if (w > 0 && h > 0) {
        safe_x = safe_insets.left;
        safe_y = safe_insets.bottom;  // origin bottom-left
        safe_w = w;
        safe_h = h;
    } else {
        safe_x = safe_y = 0;
        safe_w = static_cast<float>(width);
        safe_h = static_cast<float>(height);
    }
}

}  // namespace horda
