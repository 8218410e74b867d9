/*
 * Builds the parameters of each particle effect once and hands out references to them. make starts
 * from the defaults of ParticleParams and overrides what an effect needs, so a value that a case
 * leaves out, such as rate or drag, keeps its default. The table is filled on the first call of
 * particle_preset and stays until the program ends, so the references stay valid.
 */
#include "platform/render/ParticlePresets.h"

namespace horda {

namespace {

ParticleParams make(ParticlePreset p) {
    ParticleParams q;
    switch (p) {
        case ParticlePreset::MuzzleFlash:
            // With no rate set, the burst is all this effect emits; the duration only decides when
            // it stops counting as emitting.
            q.duration = 0.05f, q.burst = 6, q.life_min = 0.04f, q.life_max = 0.08f;
            q.speed_min = 1, q.speed_max = 3, q.spread = 15, q.size_start = 0.25f, q.size_end = 0.05f;
            q.color_start = {1, 0.85f, 0.4f, 1}, q.color_end = {1, 0.5f, 0.1f, 0}, q.additive = true;
            break;
        case ParticlePreset::Blood:
            q.duration = 0.1f, q.burst = 20, q.life_min = 0.3f, q.life_max = 0.6f;
            q.speed_min = 1.5f, q.speed_max = 4, q.spread = 40, q.size_start = 0.08f, q.size_end = 0.04f;
            q.color_start = {0.55f, 0, 0, 1}, q.color_end = {0.3f, 0, 0, 0}, q.gravity = 9.8f;
            break;
        case ParticlePreset::Sparks:
            q.duration = 0.1f, q.burst = 16, q.life_min = 0.2f, q.life_max = 0.5f;
            q.speed_min = 3, q.speed_max = 7, q.spread = 50, q.size_start = 0.05f, q.size_end = 0.01f;
            q.color_start = {1, 0.9f, 0.5f, 1}, q.color_end = {1, 0.4f, 0, 0}, q.gravity = 9.8f,
            q.additive = true;
            break;
        case ParticlePreset::Fire:
            // A stream instead of a burst: 40 a second living 0.5 to 1 s settles at about 30 live
            // particles.
            q.loop = true, q.duration = 1, q.rate = 40, q.burst = 0, q.life_min = 0.5f, q.life_max = 1;
            q.speed_min = 0.2f, q.speed_max = 0.6f, q.spread = 25, q.size_start = 0.5f, q.size_end = 0.1f;
            q.color_start = {1, 0.6f, 0.1f, 0.9f}, q.color_end = {0.8f, 0.1f, 0, 0}, q.buoyancy = 2;
            q.additive = true;
            break;
        case ParticlePreset::Smoke:
            // Fewer but longer lived than fire: 12 a second for about 2.5 s also keeps some 30
            // alive, each growing to three times its size.
            q.loop = true, q.duration = 1, q.rate = 12, q.burst = 0, q.life_min = 2, q.life_max = 3;
            q.speed_min = 0.2f, q.speed_max = 0.5f, q.spread = 20, q.size_start = 0.5f, q.size_end = 1.5f;
            q.color_start = {0.35f, 0.35f, 0.35f, 0.5f}, q.color_end = {0.5f, 0.5f, 0.5f, 0},
            q.buoyancy = 0.5f;
            break;
        case ParticlePreset::Explosion:
            q.duration = 0.1f, q.burst = 60, q.life_min = 0.4f, q.life_max = 0.9f;
            // A half angle of 180 degrees makes the cone a full sphere.
            q.speed_min = 4, q.speed_max = 9, q.spread = 180, q.size_start = 1, q.size_end = 0.2f;
            // Drag 3 leaves 1 - 3/60 = 0.95 of the speed after each step of 1/60 s.
            q.color_start = {1, 0.8f, 0.3f, 1}, q.color_end = {0.6f, 0.1f, 0, 0}, q.drag = 3,
            q.additive = true;
            break;
        case ParticlePreset::Dust:  // a bullet's puff off a wall: grey, quick, spreading and slowing
            q.duration = 0.05f, q.burst = 9, q.life_min = 0.35f, q.life_max = 0.8f;
            q.speed_min = 0.6f, q.speed_max = 1.8f, q.spread = 35, q.size_start = 0.06f, q.size_end = 0.3f;
            q.color_start = {0.42f, 0.4f, 0.37f, 0.6f}, q.color_end = {0.35f, 0.34f, 0.32f, 0}, q.drag = 3,
            q.buoyancy = 0.2f;
            break;
    }
    return q;
}

}  // namespace

// The enum value is the index, so the table must list the presets in the order the enum declares
// them. A new preset needs a case in make and an entry at the matching place here.
const ParticleParams& particle_preset(ParticlePreset preset) {
    static const ParticleParams table[] = {make(ParticlePreset::MuzzleFlash), make(ParticlePreset::Blood),
                                           make(ParticlePreset::Sparks),      make(ParticlePreset::Fire),
                                           make(ParticlePreset::Smoke),       make(ParticlePreset::Explosion),
                                           make(ParticlePreset::Dust)};
    return table[static_cast<int>(preset)];
}

}  // namespace horda
