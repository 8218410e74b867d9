#pragma once
// Explosions, impacts of shots, doors, steps, props and the interface click.
#include <array>

#include "tools/synth/Dsp.h"

namespace synth {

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
        s += 3.0f * rumble.lowpass(brown.low(n, 400), 120, 0.9f) * attack_decay(t, 0.05f, 0.8f);
        b[i] = soft_clip(2.2f * s);
    }
    // Debris falling back down.
    for (int k = 0; k < 14; ++k)
        add_click(b, rng, 0.35f + 0.09f * k + rng.range(0, 0.06f), rng.range(900, 3000), 0.004f,
                  0.25f * (1.0f - k / 16.0f));
    add_echoes(b, {0.15f, 0.31f}, 0.35f, 600);
    return b;
}

inline Buffer head_shot(Rng& rng) {
    Buffer b = make_buffer(0.7f);
    Biquad splat, bone;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        // The skull cracking, then the wet burst.
        float s = 0.9f * bone.bandpass(n, 3200, 1.2f) * attack_decay(t, 0.0004f, 0.005f);
        s += 0.9f * splat.lowpass(n, glide(t, 2500, 300, 0.1f), 2.0f) *
             attack_decay(t - 0.004f, 0.001f, 0.05f);
        b[i] = s;
    }
    for (int k = 0; k < 5; ++k)
        add_click(b, rng, 0.05f + 0.05f * k + rng.range(0, 0.03f), rng.range(500, 1200), 0.006f, 0.12f);
    // A bright confirmation ring over the impact.
    add_partials(b, 0.01f, 1760, {1.0f, 2.0f, 3.01f}, {0.6f, 0.25f, 0.12f}, 0.25f, 0.35f);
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

// A soft, short tick with a little body under it: heard on every button.
inline Buffer ui_click(Rng& rng) {
    Buffer b = make_buffer(0.07f);
    add_click(b, rng, 0.0f, 3800, 0.0012f, 0.7f);
    add_partials(b, 0.0f, 1250, {1.0f, 2.9f}, {0.6f, 0.15f}, 0.01f, 0.6f);
    Biquad body;
    for (size_t i = 0; i < b.size(); ++i)
        b[i] += 0.4f * body.lowpass(rng.noise(), 500, 1.0f) * attack_decay(time_of(i), 0.0005f, 0.006f);
    return b;
}

// A boot on gritty asphalt or concrete: the heel's thud, the sole rolling, a scrape
// of grit. `variant` changes the weight and the grit so a walk never repeats one step.
inline Buffer footstep(Rng& rng, int variant) {
    Buffer b = make_buffer(0.32f);
    Biquad heel, sole, grit;
    const float weight = 0.85f + 0.1f * float(variant % 3);
    const float roll = 0.045f + 0.01f * float(variant);
    const float grit_hz = 1900.0f + 450.0f * float((variant * 5) % 4);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        float s = 1.3f * weight * heel.lowpass(n, 210 + 40 * variant, 1.4f) * attack_decay(t, 0.002f, 0.03f);
        s += 0.6f * sole.lowpass(n, 700, 0.9f) * attack_decay(t - roll, 0.006f, 0.03f);
        s += 0.3f * grit.bandpass(n, grit_hz, 1.3f) * ahr(t - 0.01f, 0.01f, 0.09f + 0.02f * variant, 0.06f) *
             (0.6f + 0.4f * std::abs(rng.noise()));
        b[i] = s;
    }
    return b;
}

// Shots hitting things. Flesh: a wet smack; metal: a hard tick and the ring of a sheet
// or a drum, sometimes a ricochet whining off; wood: a dry knock through the plank's
// resonances and splinters; concrete and stone: a crack, chips and dust.
inline Buffer impact_flesh(Rng& rng) {
    Buffer b = make_buffer(0.35f);
    Biquad smack, squelch, body;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        float s =
            1.2f * smack.lowpass(n, glide(t, 3000, 400, 0.04f), 1.5f) * attack_decay(t, 0.0008f, 0.018f);
        s += 0.9f * squelch.bandpass(n, glide(t, 1100, 260, 0.12f), 4.0f) *
             attack_decay(t - 0.01f, 0.006f, 0.06f);
        s += 0.8f * body.lowpass(n, 160, 1.2f) * attack_decay(t, 0.002f, 0.05f);
        b[i] = soft_clip(1.6f * s);
    }
    // Drops spattering after it.
    for (int k = 0; k < 4; ++k)
        add_click(b, rng, 0.06f + 0.04f * k + rng.range(0, 0.03f), rng.range(600, 1400), 0.006f, 0.12f);
    return b;
}

inline Buffer impact_metal(Rng& rng, int variant) {
    Buffer b = make_buffer(variant == 1 ? 0.9f : 0.6f);
    add_click(b, rng, 0.0f, 4200, 0.0015f, 1.0f);
    const float base = variant == 1 ? 1180.0f : 720.0f;
    add_partials(b, 0.0f, base, {1.0f, 2.32f, 3.41f, 5.93f, 8.2f}, {0.6f, 0.45f, 0.3f, 0.2f, 0.1f}, 0.14f,
                 0.55f);
    if (variant == 1) {
        // A ricochet: a whine falling in pitch as it flies off.
        Osc whine;
        Biquad hiss;
        const size_t first = static_cast<size_t>(0.02f * kRate);
        for (size_t i = first; i < b.size(); ++i) {
            const float t = time_of(i - first);
            b[i] += (0.35f * whine.sine(glide(t, 3400, 1300, 0.5f)) +
                     0.25f * hiss.bandpass(rng.noise(), glide(t, 4000, 1500, 0.5f), 3.0f)) *
                    ahr(t, 0.01f, 0.6f, 0.45f);
        }
    }
    add_echoes(b, {0.031f, 0.057f}, 0.25f, 3000);
    return b;
}

inline Buffer impact_wood(Rng& rng, int variant) {
    Buffer b = make_buffer(0.45f);
    std::array<Biquad, 3> plank;
    const float tune = variant == 1 ? 1.25f : 1.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        const float e = attack_decay(t, 0.0005f, 0.012f);
        float s = 2.5f * plank[0].bandpass(n * e, 420 * tune, 14.0f) +
                  1.6f * plank[1].bandpass(n * e, 980 * tune, 16.0f) +
                  0.9f * plank[2].bandpass(n * e, 2300 * tune, 10.0f);
        s += 0.5f * n * attack_decay(t, 0.0003f, 0.003f);  // the bullet's crack into the grain
        b[i] = soft_clip(1.5f * s);
    }
    for (int k = 0; k < 5; ++k)
        add_click(b, rng, 0.015f + 0.03f * k + rng.range(0, 0.02f), rng.range(1500, 3500), 0.002f, 0.18f);
    return b;
}

inline Buffer impact_concrete(Rng& rng, int variant) {
    Buffer b = make_buffer(0.5f);
    Biquad crack, chips, dust;
    const float tone = variant == 1 ? 0.8f : 1.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        float s = 1.3f * crack.highpass(n, 1800 * tone) * attack_decay(t, 0.0004f, 0.006f);
        s += 0.9f * chips.bandpass(n, 2600 * tone, 1.5f) * attack_decay(t - 0.004f, 0.002f, 0.025f);
        s += 0.35f * dust.lowpass(n, 900, 0.8f) * ahr(t - 0.01f, 0.03f, 0.35f, 0.3f);
        b[i] = s;
    }
    for (int k = 0; k < 6; ++k)
        add_click(b, rng, 0.05f + 0.035f * k + rng.range(0, 0.03f), rng.range(2000, 5000), 0.0015f, 0.15f);
    add_echoes(b, {0.027f, 0.049f}, 0.2f, 2500);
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
    for (int k = 0; k < 9; ++k)
        add_click(b, rng, 0.18f + 0.08f * k + rng.range(0, 0.05f), rng.range(500, 1800), 0.004f,
                  rng.range(0.15f, 0.4f));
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
