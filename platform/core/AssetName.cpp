/*
 * Checks an asset name one slash-separated part at a time and rejects it at the first part that
 * breaks the rules.
 */
#include "platform/core/AssetName.h"

namespace horda {

namespace {
bool valid_part(const std::string& part) {
    if (part.empty() || part.size() > 128 || part == "." || part == "..") return false;
    for (char c : part) {
        // Plain ranges keep the test independent of the locale; bytes of non-ASCII characters
        // fail.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == ' ' || c == '(' || c == ')' || c == '@' || c == '.';
        if (!ok) return false;
    }
    // Single dots may stand inside a part: "a.b" passes, "a..b" does not.
    return part.find("..") == std::string::npos;
}
}  // namespace

bool valid_asset_name(const std::string& name, bool folders) {
    if (name.empty()) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        if (slash != std::string::npos && !folders) return false;
        if (!valid_part(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start)))
            return false;
        if (slash == std::string::npos) return true;
        // After a trailing slash the next part is empty and fails, as with a leading or doubled
        // one.
        start = slash + 1;
    }
}

}  // namespace horda
