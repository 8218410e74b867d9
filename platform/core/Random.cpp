/*
 * Draws uniform numbers from one seeded engine; an empty range returns lo without advancing it.
 */
#include "platform/core/Random.h"

namespace horda {

int Random::range_int(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes both ends: (0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}

float Random::range_float(float lo, float hi) {
    if (hi <= lo) return lo;
    // Closed range: draw on [0, 1] inclusive.
    const double u = static_cast<double>(engine_() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(lo + (hi - lo) * u);
}

}  // namespace horda
