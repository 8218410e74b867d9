#pragma once
// Colours of level data are sRGB, as painted; the renderer lights in linear space (see
// kColorSpace in GlShaders.h: the same 2.2 power curve on the GPU).
#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace horda {

inline float srgb_to_linear(float c) { return std::pow(std::max(c, 0.0f), 2.2f); }

inline Vec3 srgb_to_linear(const Color& c) {
    return {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b)};
}

// A light's colour and intensity as the lighting uses them. The intensity is as seen: a
// light of intensity k facing a white wall makes it look k times as bright as one of
// intensity 1 (so linear intensity k^2.2), which keeps the levels' lights as they were
// tuned; only the fall-off and the sum of several lights now work in linear space.
inline Vec3 light_to_linear(const Color& c, float intensity) {
    return srgb_to_linear(c) * std::pow(std::max(intensity, 0.0f), 2.2f);
}

}  // namespace horda
