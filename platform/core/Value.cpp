/*
 * Converts text to a typed argument value, using only the conversion the requested kind calls for,
 * and gives the kinds printable names. Text that does not fit the kind returns false.
 */
#include "platform/core/Value.h"

#include <cerrno>
#include <cstdlib>

namespace horda {

const char* arg_kind_name(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::String: return "string";
    }
    return "?";
}

bool parse_value(const std::string& text, ArgKind kind, Value& out) {
    switch (kind) {
        case ArgKind::None: out = std::monostate{}; return text.empty();
        case ArgKind::Int: {
            if (text.empty()) return false;
            char* end = nullptr;
            errno = 0;
            // strtol stops at the first character it cannot use, so "12x" leaves `end` on the x
            // and is refused. Overflow shows only in errno, hence the reset beforehand; the 32-bit
            // check matters where long is wider than int.
            const long v = std::strtol(text.c_str(), &end, 10);
            if (*end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
            out = static_cast<int>(v);
            return true;
        }
        case ArgKind::Float: {
            if (text.empty()) return false;
            char* end = nullptr;
            const float v = std::strtof(text.c_str(), &end);
            if (*end != '\0') return false;
            out = v;
            return true;
        }
        case ArgKind::Bool:
            if (text == "true" || text == "1") {
                out = true;
                return true;
            }
            if (text == "false" || text == "0") {
                out = false;
                return true;
            }
            return false;
        case ArgKind::String: out = text; return true;
    }
    return false;
}

}  // namespace horda
