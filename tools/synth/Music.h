#pragma once
// The menu's music: a dark pad, wind, a slow heartbeat and a sparse bell line,
// made to loop without a seam.
#include "tools/synth/Dsp.h"

namespace synth {

// Frequencies are rounded to whole cycles per loop so every oscillator is back at
// its starting phase when the loop wraps.
inline float loop_freq(float hz, float loop_seconds) { return std::round(hz * loop_seconds) / loop_seconds; }

inline Buffer menu_music(Rng& rng) {
    constexpr float kLoop = 8.0f;
    const size_t period = static_cast<size_t>(kLoop * kRate);
    // Two periods are rendered and the second kept: its start then carries the tails
    // of the first period, exactly what follows its own end when it repeats.
    Buffer b(period * 2, 0.0f);

    // Pad: A minor with a low drone, detuned saws through a slowly breathing low-pass.
    const float notes[] = {55.0f, 110.0f, 130.81f, 164.81f, 220.0f};
    Osc osc[5][2];
    Osc lfo;
    Biquad pad_filter;
    const Buffer wind_table = [&] {
        Buffer w(period);
        for (float& x : w) x = rng.noise();
        return w;
    }();
    Biquad wind_filter;
    Osc wind_lfo;
    for (size_t i = 0; i < b.size(); ++i) {
        float s = 0;
        for (int n = 0; n < 5; ++n) {
            s += osc[n][0].saw(loop_freq(notes[n] * 1.003f, kLoop)) + osc[n][1].saw(loop_freq(notes[n] * 0.997f, kLoop));
        }
        const float sweep = 0.5f + 0.5f * lfo.sine(1.0f / kLoop);
        s = pad_filter.lowpass(s * 0.08f, 300 + 700 * sweep, 1.5f);
        const float wind =
            wind_filter.bandpass(wind_table[i % period], 500 + 400 * wind_lfo.sine(2.0f / kLoop), 3.0f) * 0.25f;
        b[i] = s + wind;
    }

    for (int pass = 0; pass < 2; ++pass) {
        const float base = pass * kLoop;
        // Heartbeat on every second beat at 60 per minute.
        for (int beat = 0; beat < 4; ++beat) {
            for (int k = 0; k < 2; ++k) {
                Osc thump;
                const float start = base + beat * 2.0f + k * 0.28f;
                const size_t first = static_cast<size_t>(start * kRate);
                for (size_t i = first; i < std::min(b.size(), first + size_t(0.4f * kRate)); ++i) {
                    const float t = time_of(i - first);
                    b[i] += (k ? 0.35f : 0.5f) * thump.sine(glide(t, 70, 42, 0.12f)) * attack_decay(t, 0.005f, 0.09f);
                }
            }
        }
        // Bells: a minor pentatonic line, two octaves up, with a long ring.
        const float bell_times[] = {0.5f, 2.25f, 3.0f, 4.75f, 6.5f, 7.25f};
        const float bell_notes[] = {880.0f, 659.25f, 783.99f, 587.33f, 523.25f, 659.25f};
        for (int k = 0; k < 6; ++k)
            add_partials(b, base + bell_times[k], bell_notes[k], {1.0f, 2.0f, 2.76f, 5.4f},
                         {0.5f, 0.2f, 0.15f, 0.05f}, 1.2f, 0.18f);
    }
    return Buffer(b.begin() + period, b.end());
}

}  // namespace synth
