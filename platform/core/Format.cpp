/*
 * Turns numbers into text, with NaN, infinities and zero handled before the general case.
 */
#include "platform/core/Format.h"

#include <cmath>
#include <cstdio>

namespace horda {

std::string format_int(long long v) { return std::to_string(v); }

std::string format_float(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";  // also -0
    char buf[48];
    // Seven digits show 0.1f as 0.1.
    std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}

}  // namespace horda
