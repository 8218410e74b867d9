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
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

}  // namespace horda
