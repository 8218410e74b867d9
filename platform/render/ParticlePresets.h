#pragma once
// The look and motion of each particle effect the game uses.
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace horda {

enum class ParticlePreset { MuzzleFlash, Blood, Sparks, Fire, Smoke, Explosion, Dust };

template <>
struct EnumNames<ParticlePreset> {
    static constexpr std::pair<ParticlePreset, const char*> values[] = {
        {ParticlePreset::MuzzleFlash, "muzzle_flash"},
        {ParticlePreset::Blood, "blood"},
        {ParticlePreset::Sparks, "sparks"},
        {ParticlePreset::Fire, "fire"},
        {ParticlePreset::Smoke, "smoke"},
        {ParticlePreset::Explosion, "explosion"},
        {ParticlePreset::Dust, "dust"}};
};

struct ParticleParams {
    bool loop = false;
    float duration = 0.1f;  // seconds of emission per cycle
    float rate = 0;         // particles per second while emitting
    int burst = 10;         // particles at the start of each cycle
    float life_min = 0.3f, life_max = 0.6f;
    float speed_min = 1, speed_max = 3;
    float spread = 30;  // half angle of the emission cone about the object's +Z; 180: all round
    float size_start = 0.1f, size_end = 0.05f;
    Color color_start, color_end{1, 1, 1, 0};
    float gravity = 0;   // pull down, units/s²
    float buoyancy = 0;  // push up, units/s² (fire, smoke)
    float drag = 0;      // velocity lost per second, as a fraction
    bool additive = false;
};

const ParticleParams& particle_preset(ParticlePreset preset);

}  // namespace horda
