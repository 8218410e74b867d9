#pragma once
// The zombies' voices, one set per kind: a looping groan (several phrases with breaths
// between them, so a horde started at different points of it never sounds in unison),
// an attack scream and a death. A kind is a throat: its pitch, the length of its vocal
// tract (formants), how rough and breathy it is and how wet it gurgles.
#include <array>
#include <functional>

#include "tools/synth/Dsp.h"

namespace synth {

struct ZombieKind {
    float pitch;   // Hz of the groan's fundamental
    float tract;   // formant scale: above 1 a smaller head, below 1 a bigger one
    float rasp;    // pitch jitter
    float breath;  // noise share of the source
    float drive;   // saturation
    float gurgle;  // wet flutter of the amplitude, 0..1
    float pace;    // phrase length scale (slow brutes groan longer)
};

// Street walker, fast thin one, big slow brute, small runner, heavy wet one, raspy one:
// the order of the templates Zombie1 .. Zombie6.
inline constexpr std::array<ZombieKind, 6> kZombieKinds = {{
    {86.0f, 1.00f, 0.50f, 0.35f, 2.0f, 0.20f, 1.00f},
    {124.0f, 1.20f, 0.60f, 0.38f, 2.4f, 0.10f, 0.85f},
    {50.0f, 0.74f, 0.45f, 0.25f, 2.8f, 0.30f, 1.30f},
    {168.0f, 1.32f, 0.85f, 0.50f, 3.2f, 0.05f, 0.70f},
    {66.0f, 0.84f, 0.40f, 0.30f, 2.0f, 0.80f, 1.15f},
    {92.0f, 0.92f, 1.00f, 0.70f, 2.3f, 0.15f, 0.95f},
}};

// A rough throat: a jittery pulse through three formant filters whose pitch and vowel
// follow functions of time.
struct Voice {
    std::function<float(float)> pitch;    // Hz
    std::function<float(float)> opening;  // 0 closed "ooh" .. 1 open "aah"
    std::function<float(float)> amplitude;
    float breath = 0.3f;
    float rasp = 0.3f;
    float drive = 1.5f;
    float tract = 1.0f;
    float gurgle = 0.0f;
};

inline Buffer throat(Rng& rng, float seconds, const Voice& v) {
    Buffer b = make_buffer(seconds);
    Osc pulse, sub, wobble;
    std::array<Biquad, 3> formants;
    OnePole jitter, wet;
    Biquad air;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float j = jitter.low(rng.noise(), 30.0f) * 4.0f;
        const float f0 = v.pitch(t) * (1.0f + v.rasp * j * 0.3f + 0.03f * wobble.sine(5.5f));
        // A pulse with a subharmonic under it: the creak of a torn throat.
        const float voiced = pulse.saw(f0) + 0.35f * v.rasp * sub.square(f0 * 0.5f);
        const float src = voiced * (1.0f - v.breath) + air.highpass(rng.noise(), 600) * v.breath * 1.5f;
        const float o = std::clamp(v.opening(t), 0.0f, 1.0f);
        const float f1 = (300 + 450 * o) * v.tract, f2 = (700 + 500 * o) * v.tract,
                    f3 = (2300 + 300 * o) * v.tract;
        float s = formants[0].bandpass(src, f1, 5.0f) + 0.6f * formants[1].bandpass(src, f2, 6.0f) +
                  0.25f * formants[2].bandpass(src, f3, 8.0f);
        const float flutter = 1.0f - v.gurgle * (0.5f + 0.5f * std::tanh(6.0f * wet.low(rng.noise(), 14.0f)));
        b[i] = soft_clip(v.drive * s) * v.amplitude(t) * flutter;
    }
    return b;
}

// A ragged breath in through the teeth.
inline Buffer inhale(Rng& rng, float seconds, float tract) {
    Buffer b = make_buffer(seconds);
    Biquad f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        b[i] = f.bandpass(rng.noise(), glide(t, 900 * tract, 1700 * tract, seconds), 2.5f) *
               ahr(t, seconds * 0.6f, seconds, seconds * 0.3f);
    }
    return b;
}

// One groan phrase: a swell and a sag in pitch and vowel; `shape` (0..1) varies the
// contour from phrase to phrase.
inline Buffer groan_phrase(Rng& rng, const ZombieKind& k, float len, float shape) {
    return throat(
        rng, len,
        {[&k, len, shape](float t) {
             const float x = t / len;
             return k.pitch * (1.0f + (0.18f + 0.2f * shape) * std::sin(kPi * x) - 0.12f * x * x);
         },
         [len, shape](float t) { return 0.25f + 0.55f * std::sin(kPi * std::pow(t / len, 0.6f + shape)); },
         [len, shape](float t) {
             return ahr(t, 0.2f + 0.25f * shape, len, 0.5f) *
                    (0.8f + 0.2f * std::sin(t * (11.0f + 9 * shape)));
         },
         k.breath, k.rasp, k.drive, k.tract, k.gurgle});
}

inline Buffer zombie_groan(Rng& rng, const ZombieKind& k) {
    const float loop = 8.0f;
    Buffer b = make_buffer(loop);
    // Three phrases of different lengths and contours, each after a breath, and a pause.
    const float starts[] = {0.45f, 3.25f, 5.7f};
    const float lengths[] = {2.0f, 1.5f, 1.8f};
    const float shapes[] = {0.2f, 0.8f, 0.5f};
    for (int p = 0; p < 3; ++p) {
        const float len = lengths[p] * k.pace;
        mix_wrapped(b, inhale(rng, 0.35f, k.tract), sample_at(starts[p] - 0.4f), 0.18f);
        mix_wrapped(b, groan_phrase(rng, k, len, shapes[p]), sample_at(starts[p]), p == 1 ? 0.75f : 1.0f);
    }
    return b;
}

inline Buffer zombie_attack(Rng& rng, const ZombieKind& k) {
    const float len = 0.75f * std::sqrt(k.pace);
    const float top = k.pitch * 2.3f;
    Buffer b = throat(rng, len,
                      {[top, len](float t) {
                           return t < 0.12f ? glide(t, top * 0.7f, top, 0.12f)
                                            : glide(t - 0.12f, top, top * 0.6f, len);
                       },
                       [len](float t) { return 0.95f - 0.35f * t / len; },
                       [len](float t) { return ahr(t, 0.025f, len, 0.3f); }, k.breath + 0.1f, k.rasp + 0.3f,
                       k.drive * 1.6f, k.tract, k.gurgle * 0.5f});
    // A swipe of air with the lunge.
    Biquad f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        b[i] += 0.3f * f.bandpass(rng.noise(), glide(t, 700, 2400, 0.3f), 1.2f) *
                ahr(t - 0.1f, 0.08f, 0.3f, 0.18f);
    }
    return b;
}

inline Buffer zombie_death(Rng& rng, const ZombieKind& k) {
    const float len = 1.7f * std::sqrt(k.pace);
    Buffer b =
        throat(rng, len,
               {[&k, len](float t) { return glide(t, k.pitch * 1.7f, k.pitch * 0.55f, len * 0.85f); },
                [len](float t) { return 0.9f * (1.0f - t / len); },
                [len](float t) {
                    // A gurgle: the amplitude flutters faster as it dies.
                    return ahr(t, 0.05f, len, 0.7f) * (0.65f + 0.35f * std::sin(t * t * 60.0f));
                },
                k.breath + 0.05f, k.rasp + 0.3f, k.drive * 1.2f, k.tract, std::min(1.0f, k.gurgle + 0.3f)});
    // The body hits the ground: bigger kinds fall heavier.
    Biquad thud;
    Osc low;
    const size_t first = static_cast<size_t>((len - 0.45f) * kRate);
    const float weight = 1.0f / k.tract;
    for (size_t i = first; i < b.size(); ++i) {
        const float t = time_of(i - first);
        b[i] += (0.8f * thud.lowpass(rng.noise(), 240 * k.tract, 1.5f) +
                 0.5f * weight * low.sine(glide(t, 90, 45, 0.1f))) *
                attack_decay(t, 0.003f, 0.08f * weight);
    }
    return b;
}

}  // namespace synth
