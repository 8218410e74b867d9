#pragma once
// Gunshots and weapon handling noises.
#include "tools/synth/Dsp.h"

namespace synth {

struct ShotParams {
    float length;      // seconds
    float crack_gain;  // the supersonic snap at the start
    float body_tau;    // decay of the main blast
    float body_from;   // low-pass sweep of the blast, Hz
    float body_to;
    float thump_gain;  // low sine punch
    float thump_from;
    float thump_to;
    float tail_tau;  // the room after the blast
    float tail_gain;
    float drive;  // saturation
};

inline Buffer gunshot(Rng& rng, const ShotParams& p) {
    Buffer b = make_buffer(p.length);
    Biquad body, tail, crack;
    Osc thump;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        float s = p.crack_gain * crack.highpass(n, 3500) * exp_decay(t, 0.004f);
        s += body.lowpass(n, glide(t, p.body_from, p.body_to, p.body_tau * 3), 1.2f) *
             attack_decay(t, 0.0008f, p.body_tau);
        s += p.thump_gain * thump.sine(glide(t, p.thump_from, p.thump_to, 0.08f)) *
             attack_decay(t, 0.002f, 0.05f);
        s += p.tail_gain * tail.lowpass(n, 900) * attack_decay(t, 0.01f, p.tail_tau);
        b[i] = soft_clip(s * p.drive);
    }
    return b;
}

inline void add_slide(Buffer& b, Rng& rng, float start, float length, float from, float to, float gain) {
    Biquad f;
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t n = std::min(b.size(), first + static_cast<size_t>(length * kRate));
    for (size_t i = first; i < n; ++i) {
        const float t = time_of(i - first);
        b[i] += gain * f.bandpass(rng.noise(), glide(t, from, to, length), 4.0f) *
                ahr(t, 0.01f, length, length * 0.5f);
    }
}

// Every gun has its own action: the clack of a slide, a bolt or an open bolt slamming
// home just after the blast, and the ring of its receiver.
inline Buffer pistol_shot(Rng& rng) {
    Buffer b = gunshot(rng, {0.45f, 0.8f, 0.045f, 4500, 500, 0.9f, 180, 60, 0.12f, 0.25f, 2.0f});
    add_click(b, rng, 0.055f, 2600, 0.003f, 0.35f);  // the slide returning
    add_partials(b, 0.0f, 1900, {1.0f, 2.7f}, {0.5f, 0.2f}, 0.03f, 0.12f);
    add_echoes(b, {0.043f, 0.071f, 0.113f}, 0.35f, 2000);
    return b;
}
// A heavy rifle round: a deeper blast, a long low tail and the bolt carrier's clack.
inline Buffer rifle_shot(Rng& rng) {
    Buffer b = gunshot(rng, {0.7f, 1.2f, 0.065f, 5500, 380, 1.25f, 130, 45, 0.22f, 0.35f, 2.8f});
    add_click(b, rng, 0.07f, 1500, 0.005f, 0.3f);
    add_partials(b, 0.0f, 1050, {1.0f, 2.4f, 3.9f}, {0.5f, 0.25f, 0.1f}, 0.05f, 0.12f);
    add_echoes(b, {0.051f, 0.089f, 0.137f}, 0.4f, 1800);
    return b;
}
// A small submachine gun: a short, bright crack with little body, meant to repeat fast,
// and its open bolt slamming forward.
inline Buffer uzi_shot(Rng& rng) {
    Buffer b = gunshot(rng, {0.32f, 1.1f, 0.026f, 8000, 1300, 0.45f, 250, 120, 0.07f, 0.18f, 2.3f});
    add_click(b, rng, 0.028f, 2200, 0.0025f, 0.45f);
    add_partials(b, 0.028f, 2800, {1.0f, 2.2f}, {0.5f, 0.2f}, 0.015f, 0.15f);
    add_echoes(b, {0.029f, 0.053f}, 0.3f, 2500);
    return b;
}
inline Buffer shotgun_shot(Rng& rng) {
    Buffer b = gunshot(rng, {0.8f, 0.7f, 0.11f, 3500, 250, 1.4f, 140, 40, 0.25f, 0.4f, 3.0f});
    add_echoes(b, {0.061f, 0.107f, 0.163f}, 0.45f, 1400);
    // The pump racks a moment later.
    add_click(b, rng, 0.52f, 1800, 0.006f, 0.25f);
    add_click(b, rng, 0.62f, 1400, 0.008f, 0.3f);
    return b;
}
inline Buffer sniper_shot(Rng& rng) {
    // A sharp supersonic crack, a deep blast and the report rolling back off far walls.
    Buffer b = gunshot(rng, {1.4f, 2.2f, 0.08f, 8000, 300, 1.5f, 120, 38, 0.5f, 0.45f, 3.4f});
    add_echoes(b, {0.18f, 0.34f, 0.52f, 0.71f}, 0.6f, 900);
    // The bolt worked after the shot: up and back, forward and down.
    add_click(b, rng, 0.78f, 1700, 0.004f, 0.22f);
    add_slide(b, rng, 0.8f, 0.08f, 1400, 2200, 0.12f);
    add_click(b, rng, 0.95f, 2100, 0.004f, 0.28f);
    return b;
}
inline Buffer rocket_shot(Rng& rng) {
    Buffer b = make_buffer(1.3f);
    Biquad whoosh, roar;
    Osc thump;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        const float n = rng.noise();
        // Launch: a low punch; then the motor's roar fading as it flies off.
        float s = 1.2f * thump.sine(glide(t, 120, 35, 0.15f)) * attack_decay(t, 0.003f, 0.09f);
        s += 0.8f * roar.lowpass(n, glide(t, 3000, 600, 0.6f), 0.9f) * attack_decay(t, 0.02f, 0.35f);
        const float sweep = t < 0.25f ? glide(t, 400, 2200, 0.25f) : glide(t - 0.25f, 2200, 700, 1.0f);
        s += 0.6f * whoosh.bandpass(n, sweep, 3.0f) * ahr(t, 0.05f, 1.3f, 0.9f);
        b[i] = soft_clip(1.8f * s);
    }
    return b;
}

inline Buffer dry_fire(Rng& rng) {
    Buffer b = make_buffer(0.18f);
    add_click(b, rng, 0.0f, 3200, 0.0025f, 1.0f);
    add_partials(b, 0.0f, 2400, {1.0f, 2.3f}, {0.4f, 0.2f}, 0.012f, 0.6f);
    add_click(b, rng, 0.055f, 2000, 0.004f, 0.6f);
    return b;
}

inline Buffer magazine_out(Rng& rng) {
    Buffer b = make_buffer(0.45f);
    add_click(b, rng, 0.0f, 2600, 0.003f, 1.0f);  // release button
    add_slide(b, rng, 0.02f, 0.12f, 1800, 1100, 0.7f);
    add_partials(b, 0.16f, 820, {1.0f, 2.71f, 4.9f}, {0.6f, 0.3f, 0.15f}, 0.05f, 0.5f);
    return b;
}
inline Buffer magazine_in(Rng& rng) {
    Buffer b = make_buffer(0.4f);
    add_slide(b, rng, 0.0f, 0.09f, 1000, 1900, 0.6f);
    add_click(b, rng, 0.09f, 2200, 0.004f, 1.2f);  // seated
    add_partials(b, 0.09f, 1100, {1.0f, 2.4f, 3.9f}, {0.5f, 0.3f, 0.2f}, 0.04f, 0.6f);
    add_click(b, rng, 0.12f, 3400, 0.002f, 0.6f);
    return b;
}
// The slide or bolt going home at the end of a reload.
inline Buffer reload_end(Rng& rng) {
    Buffer b = make_buffer(0.35f);
    add_slide(b, rng, 0.0f, 0.07f, 2500, 1300, 0.5f);
    add_click(b, rng, 0.07f, 2800, 0.003f, 1.3f);
    add_partials(b, 0.07f, 1500, {1.0f, 2.2f, 3.6f}, {0.6f, 0.3f, 0.2f}, 0.035f, 0.6f);
    return b;
}
inline Buffer weapon_draw(Rng& rng) {
    Buffer b = make_buffer(0.5f);
    Biquad f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        // This assigns instead of adding, so it has to run before the click and ring at 0.3 s, the
        // moment the sweep's glide time ends.
        b[i] = 0.7f * f.bandpass(rng.noise(), glide(t, 500, 2600, 0.3f), 1.5f) * ahr(t, 0.12f, 0.3f, 0.15f);
    }
    add_click(b, rng, 0.3f, 2400, 0.003f, 0.8f);
    add_partials(b, 0.3f, 1300, {1.0f, 2.5f}, {0.5f, 0.25f}, 0.04f, 0.4f);
    return b;
}

// Throwing a grenade: the pin pulled, the lever springing off, the arm's swing.
inline Buffer grenade_throw(Rng& rng) {
    Buffer b = make_buffer(0.8f);
    add_click(b, rng, 0.0f, 3600, 0.002f, 0.7f);
    add_partials(b, 0.0f, 3100, {1.0f, 2.6f}, {0.5f, 0.2f}, 0.03f, 0.35f);  // the ring of the pin
    add_slide(b, rng, 0.01f, 0.06f, 2600, 3400, 0.3f);
    add_click(b, rng, 0.24f, 2400, 0.003f, 0.6f);  // the lever
    add_partials(b, 0.24f, 2050, {1.0f, 2.9f, 4.4f}, {0.6f, 0.25f, 0.1f}, 0.06f, 0.35f);
    Biquad swing;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = time_of(i);
        b[i] += 0.8f * swing.bandpass(rng.noise(), glide(t, 300, 1400, 0.8f), 1.4f) *
                ahr(t - 0.36f, 0.22f, 0.4f, 0.18f);
    }
    return b;
}

}  // namespace synth
