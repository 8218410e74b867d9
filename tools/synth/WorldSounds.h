/*
 * Renders the creature voices and the world and interface effects as sample buffers. The voices go
 * through one throat model, which asks three functions of time for pitch, vowel and loudness at
 * every sample; attack and death then add a further noise layer on top. The other sounds shape
 * noise, sines or impulses directly, and several scatter clicks at random offsets. Base loops that
 * assign samples must run before any step that adds to them. Random draws advance the caller's
 * generator, so the order of calls changes the result.
 */
#pragma once
// Zombies, explosions, impacts, doors, steps and the interface click.
#include <array>
#include <functional>

#include "tools/synth/Dsp.h"

namespace synth {

// A rough throat: a jittery pulse through three formant filters whose pitch and
// vowel follow functions of time.
struct Voice {
    // The three functions have no default and are called once per sample, with time in seconds
    // from the start of the sound. All must be set, because calling an empty std::function throws.
    // Callers fill the struct by position, so field order matters.
    std::function<float(float)> pitch;     // Hz
    std::function<float(float)> opening;   // 0 closed "ooh" .. 1 open "aah"
    std::function<float(float)> amplitude;
    float breath = 0.3f;                   // noise share
    float rasp = 0.3f;                     // pitch jitter
    float drive = 1.5f;
};

// Mixes a saw wave with noise according to breath, runs the mix through three parallel band-pass
// filters and sums them with falling weights. Two noise values are drawn per sample: one is
// smoothed into pitch jitter, the other is the audible breath.
inline Buffer throat(Rng& rng, float seconds, const Voice& v) {
    Buffer b = make_buffer(seconds);
    Osc pulse, wobble;
    std::array<Biquad, 3> formants;
    OnePole jitter;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float j = jitter.low(rng.noise(), 30.0f) * 4.0f;
        // Both modulations scale the pitch, so they widen and narrow with it. The steady 5.5 Hz
        // wobble is worth up to 3 percent, about 2 Hz on a 78 Hz groan, and rasp sets how much
        // random jitter joins it.
        const float f0 = v.pitch(t) * (1.0f + v.rasp * j * 0.3f + 0.03f * wobble.sine(5.5f));
        const float src = pulse.saw(f0) * (1.0f - v.breath) + rng.noise() * v.breath;
        // Callers may overshoot the range. The groan's opening at 1.8 s works out near -0.16 and
        // is held at 0, which keeps the first formant at 300 Hz rather than letting it sink lower.
        const float o = std::clamp(v.opening(t), 0.0f, 1.0f);
        const float f1 = 300 + 450 * o, f2 = 700 + 500 * o, f3 = 2300 + 300 * o;
        float s = formants[0].bandpass(src, f1, 5.0f) + 0.6f * formants[1].bandpass(src, f2, 6.0f) +
                  0.25f * formants[2].bandpass(src, f3, 8.0f);
        // Loudness is applied after the clipping, so a fading voice keeps its roughness instead of
        // turning cleaner as it gets quiet.
        b[i] = soft_clip(v.drive * s) * v.amplitude(t);
    }
    return b;
}

inline Buffer zombie_groan(Rng& rng) {
    const float len = 1.8f;
    return throat(rng, len,
                  {[](float t) { return 78.0f + 14.0f * std::sin(t * 2.1f) - 6.0f * t; },
                   [](float t) { return 0.3f + 0.5f * std::sin(t * 2.4f); },
                   [len](float t) { return ahr(t, 0.35f, len, 0.6f) * (0.8f + 0.2f * std::sin(t * 17.0f)); },
                   0.35f, 0.5f, 2.0f});
}
inline Buffer zombie_attack(Rng& rng) {
    const float len = 0.8f;
    Buffer b = throat(rng, len,
                      {[](float t) { return glide(t, 170, 115, 0.6f); },
                       [](float t) { return 0.9f - 0.4f * t; },
                       [len](float t) { return ahr(t, 0.03f, len, 0.35f); }, 0.45f, 0.9f, 3.5f});
    // A swipe of air with the lunge.
    Biquad f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        b[i] += 0.35f * f.bandpass(rng.noise(), glide(t, 700, 2200, 0.3f), 1.2f) * ahr(t, 0.1f, 0.35f, 0.2f);
    }
    return b;
}
// The opening function repeats the 1.7 s length as a literal, reaching a closed mouth exactly at
// the end, so it must change along with len. The flutter's phase grows with the square of time,
// which puts it near 19 Hz at one second and faster after that.
inline Buffer zombie_death(Rng& rng) {
    const float len = 1.7f;
    Buffer b = throat(rng, len,
                      {[](float t) { return glide(t, 140, 48, 1.4f); },
                       [](float t) { return 0.9f * (1.0f - t / 1.7f); },
                       [len](float t) {
                           // A gurgle: amplitude fluttering faster as it dies.
                           return ahr(t, 0.05f, len, 0.7f) * (0.65f + 0.35f * std::sin(t * t * 60.0f));
                       },
                       0.4f, 0.8f, 2.5f});
    // The body hits the ground.
    Biquad thud;
    // The thud has its own clock from 1.25 s, so its envelope starts fresh under the last 0.45 s
    // of the voice.
    const size_t first = static_cast<size_t>(1.25f * kRate);
    for (size_t i = first; i < b.size(); ++i)
        b[i] += 0.8f * thud.lowpass(rng.noise(), 220, 1.5f) * attack_decay(time_of(i - first), 0.004f, 0.07f);
    return b;
}

inline Buffer explosion(Rng& rng) {
    Buffer b = make_buffer(2.4f);
    Biquad blast, rumble;
    OnePole brown;
    Osc boom;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        float s = 1.1f * blast.lowpass(n, glide(t, 5000, 160, 0.8f), 1.1f) * attack_decay(t, 0.002f, 0.35f);
        s += 1.6f * boom.sine(glide(t, 75, 28, 0.6f)) * attack_decay(t, 0.004f, 0.3f);
        // The noise passes two low-pass stages in series, leaving only the deep part, with a
        // slower attack than the blast so that it swells in behind it.
        s += 3.0f * rumble.lowpass(brown.low(n, 400), 120, 0.9f) * attack_decay(t, 0.05f, 0.8f);
        b[i] = soft_clip(2.2f * s);
    }
    // Debris falling back down.
    for (int k = 0; k < 14; ++k) add_click(b, rng, 0.35f + 0.09f * k + rng.range(0, 0.06f), rng.range(900, 3000),
                                           0.004f, 0.25f * (1.0f - k / 16.0f));
    // Echoes come after the debris, so the falling pieces are repeated along with the blast. The
    // last piece starts before 1.58 s, well inside the 2.4 s buffer.
    add_echoes(b, {0.15f, 0.31f}, 0.35f, 600);
    return b;
}

inline Buffer head_shot(Rng& rng) {
    Buffer b = make_buffer(0.7f);
    Biquad splat;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        b[i] = 0.9f * splat.lowpass(rng.noise(), glide(t, 2500, 300, 0.1f), 2.0f) * attack_decay(t, 0.001f, 0.05f);
    }
    // A bright confirmation ring over the impact.
    add_partials(b, 0.01f, 1760, {1.0f, 2.0f, 3.01f}, {0.6f, 0.25f, 0.12f}, 0.25f, 0.5f);
    return b;
}

inline Buffer door(Rng& rng) {
    Buffer b = make_buffer(1.4f);
    // Creak: stick-slip impulses through the wood's resonances.
    std::array<Biquad, 2> wood;
    // Zero makes the first slip fire on the first sample.
    float next_slip = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        float impulse = 0;
        if (t >= next_slip && t < 1.0f) {
            impulse = 1.0f;
            // The rate stays between about 31 and 79 slips per second, so it is never zero and the
            // next slip lies roughly 13 to 32 ms ahead. Each slip is a single-sample impulse that
            // sets the narrow filters ringing.
            const float rate = 35.0f + 40.0f * std::sin(t * 3.0f) * std::sin(t * 3.0f) + rng.range(-4, 4);
            next_slip = t + 1.0f / rate;
        }
        const float s = wood[0].bandpass(impulse, 620, 12.0f) + 0.7f * wood[1].bandpass(impulse, 1450, 14.0f);
        b[i] = 1.5f * s * ahr(t, 0.1f, 1.0f, 0.2f);
    }
    Biquad thud;
    Osc low;
    // The door shuts just after the creak's last possible impulse at 1.0 s.
    const size_t first = static_cast<size_t>(1.02f * kRate);
    for (size_t i = first; i < b.size(); ++i) {
        const float t = time_of(i - first);
        b[i] += (0.9f * thud.lowpass(rng.noise(), 350, 1.2f) + 0.7f * low.sine(glide(t, 95, 60, 0.1f))) *
                attack_decay(t, 0.002f, 0.08f);
    }
    return b;
}

inline Buffer ui_click(Rng& rng) {
    Buffer b = make_buffer(0.06f);
    add_partials(b, 0.0f, 2100, {1.0f, 1.5f}, {0.7f, 0.3f}, 0.012f, 0.8f);
    add_click(b, rng, 0.0f, 4500, 0.0015f, 0.6f);
    return b;
}

inline Buffer footstep(Rng& rng) {
    Buffer b = make_buffer(0.3f);
    Biquad heel, grit;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        float s = 1.2f * heel.lowpass(n, 260, 1.3f) * attack_decay(t, 0.003f, 0.035f);
        // The scrape's clock lags the heel by 15 ms, so ahr receives negative times at first: at
        // 10 ms it is given -0.005.
        s += 0.35f * grit.bandpass(n, 2200, 1.0f) * ahr(t - 0.015f, 0.01f, 0.08f, 0.05f);
        b[i] = s;
    }
    return b;
}

// A prop breaking: a hard crack through the wood's resonances, a crunch of noise, and
// pieces landing after it.
inline Buffer prop_break(Rng& rng) {
    Buffer b = make_buffer(1.2f);
    std::array<Biquad, 2> body;
    Biquad crunch;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        float s = body[0].bandpass(n, 380, 3.0f) * attack_decay(t, 0.001f, 0.09f) * 2.2f;
        s += body[1].bandpass(n, 1100, 4.0f) * attack_decay(t, 0.001f, 0.05f) * 1.4f;
        s += crunch.lowpass(n, glide(t, 4000, 500, 0.3f), 0.8f) * attack_decay(t, 0.003f, 0.25f) * 0.8f;
        b[i] = soft_clip(1.8f * s);
    }
    // Starts are 80 ms apart plus up to 50 ms of scatter, so neighbouring pieces keep their order.
    // The last begins by 0.87 s, leaving room in the 1.2 s buffer.
    for (int k = 0; k < 9; ++k) add_click(b, rng, 0.18f + 0.08f * k + rng.range(0, 0.05f), rng.range(500, 1800),
                                          0.004f, rng.range(0.15f, 0.4f));
    return b;
}

// The second hop keeps the 930 Hz base so it sounds like the same object, but has half the ring
// gain, a shorter decay and no top partial.
inline Buffer grenade_bounce(Rng& rng) {
    Buffer b = make_buffer(0.6f);
    add_click(b, rng, 0.0f, 3000, 0.002f, 1.0f);
    add_partials(b, 0.0f, 930, {1.0f, 2.76f, 5.40f, 8.93f}, {0.7f, 0.4f, 0.25f, 0.1f}, 0.09f, 0.6f);
    // A smaller second hop.
    add_click(b, rng, 0.22f, 3000, 0.002f, 0.45f);
    add_partials(b, 0.22f, 930, {1.0f, 2.76f, 5.40f}, {0.7f, 0.4f, 0.25f}, 0.06f, 0.3f);
    return b;
}

}  // namespace synth
