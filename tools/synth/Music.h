#pragma once
// The music: the menu's and one track per level, each a seamless loop. Every part of a
// track is an event (a chord, a note, a drum) drawn the same way in both periods that
// render_loop renders, or a steady layer whose oscillators complete whole cycles per
// loop and whose noise comes from a table one loop long.
#include <vector>

#include "tools/synth/Dsp.h"

namespace synth {

// Frequencies are rounded to whole cycles per loop so every steady oscillator is back at
// its starting phase when the loop wraps.
inline float loop_freq(float hz, float loop_seconds) { return std::round(hz * loop_seconds) / loop_seconds; }

// MIDI note number to Hz (69 = A4 = 440 Hz).
inline float note(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

// A pad chord: two detuned saws per note through a low-pass that opens and closes with
// the chord, faded in over `attack` and out over `release` after `length`.
inline void add_pad(Buffer& b, long start, float length, const std::vector<int>& notes, float cutoff,
                    float gain, float attack = 1.2f, float release = 1.5f) {
    const size_t n = static_cast<size_t>((length + release) * kRate);
    std::vector<Osc> osc(notes.size() * 2);
    std::vector<float> hz;
    for (int m : notes) hz.push_back(note(m));
    Biquad lp;
    float open = 0;
    for (size_t i = 0; i < n; ++i) {
        const long at = start + static_cast<long>(i);
        if (at < 0 || at >= static_cast<long>(b.size())) continue;
        const float t = time_of(i);
        float s = 0;
        for (size_t k = 0; k < notes.size(); ++k)
            s += osc[2 * k].saw(hz[k] * 1.004f) + osc[2 * k + 1].saw(hz[k] * 0.996f);
        const float env =
            t < attack ? t / attack : (t < length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / release));
        // The filter is re-tuned every 32 samples (under 1.5 ms): smooth to the ear, cheap.
        if ((i & 31) == 0) open = std::sin(kPi * std::clamp(t / (length + release), 0.0f, 1.0f));
        b[static_cast<size_t>(at)] +=
            gain * env * lp.lowpass(s, cutoff * (0.6f + 0.6f * open), 1.2f) / float(notes.size());
    }
}

// A sung "aah" chord for the cemetery: saws through two vowel formants, with vibrato.
inline void add_choir(Buffer& b, long start, float length, const std::vector<int>& notes, float gain) {
    const float release = 2.0f;
    const size_t n = static_cast<size_t>((length + release) * kRate);
    std::vector<Osc> osc(notes.size() * 3);
    std::vector<float> hz;
    for (int m : notes) hz.push_back(note(m));
    Osc vibrato;
    Biquad f1, f2;
    for (size_t i = 0; i < n; ++i) {
        const long at = start + static_cast<long>(i);
        if (at < 0 || at >= static_cast<long>(b.size())) continue;
        const float t = time_of(i);
        const float vib = 1.0f + 0.004f * vibrato.sine(5.0f) * std::min(1.0f, t);
        float s = 0;
        for (size_t k = 0; k < notes.size(); ++k) {
            const float f = hz[k] * vib;
            s += osc[3 * k].saw(f) + osc[3 * k + 1].saw(f * 1.006f) + osc[3 * k + 2].saw(f * 0.994f);
        }
        s = f1.bandpass(s, 700, 4.0f) + 0.6f * f2.bandpass(s, 1150, 5.0f);
        const float env =
            t < 1.5f ? t / 1.5f : (t < length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / release));
        b[static_cast<size_t>(at)] += gain * env * s / float(notes.size());
    }
}

// A bell: inharmonic partials with a long ring.
inline void add_bell(Buffer& b, long start, float hz, float gain, float ring = 1.2f) {
    Buffer one = make_buffer(ring * 4);
    add_partials(one, 0.0f, hz, {1.0f, 2.0f, 2.76f, 5.4f}, {0.5f, 0.2f, 0.15f, 0.05f}, ring, 1.0f);
    for (size_t i = 0; i < one.size(); ++i) {
        const long at = start + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(b.size())) b[static_cast<size_t>(at)] += gain * one[i];
    }
}

// A plucked string (Karplus-Strong) from its own seed, so it sounds the same in both periods.
inline void add_pluck(Buffer& b, long start, float hz, float gain, float seconds, uint32_t seed,
                      float brightness = 0.5f) {
    Rng rng(seed);
    const size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / hz));
    Buffer line(period);
    for (float& x : line) x = rng.noise();
    const size_t n = static_cast<size_t>(seconds * kRate);
    size_t at = 0;
    float prev = 0;
    for (size_t i = 0; i < n; ++i) {
        const float y = line[at];
        const float avg = brightness * y + (1 - brightness) * prev;
        prev = y;
        line[at] = 0.996f * avg;
        if (++at == period) at = 0;
        const long o = start + static_cast<long>(i);
        if (o >= 0 && o < static_cast<long>(b.size()))
            b[static_cast<size_t>(o)] += gain * y * ahr(time_of(i), 0.002f, seconds, 0.05f);
    }
}

// A drum: a sine gliding down (kick, tom, heartbeat) and a little noise on the attack.
inline void add_drum(Buffer& b, long start, float from, float to, float tau, float gain, uint32_t seed,
                     float snap = 0.2f) {
    Rng rng(seed);
    Osc body;
    Biquad click;
    const size_t n = static_cast<size_t>(tau * 8 * kRate);
    for (size_t i = 0; i < n; ++i) {
        const long at = start + static_cast<long>(i);
        if (at < 0 || at >= static_cast<long>(b.size())) continue;
        const float t = time_of(i);
        const float s = body.sine(glide(t, from, to, tau)) * attack_decay(t, 0.003f, tau) +
                        snap * click.bandpass(rng.noise(), 1800, 1.0f) * exp_decay(t, 0.01f);
        b[static_cast<size_t>(at)] += gain * s;
    }
}

// A metal clank: struck inharmonic partials, for the industrial yard's rhythm.
inline void add_clank(Buffer& b, long start, float hz, float gain) {
    Buffer one = make_buffer(1.0f);
    add_partials(one, 0.0f, hz, {1.0f, 1.47f, 2.09f, 2.56f, 3.9f}, {0.6f, 0.4f, 0.3f, 0.2f, 0.1f}, 0.25f,
                 1.0f);
    for (size_t i = 0; i < one.size(); ++i) {
        const long at = start + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(b.size())) b[static_cast<size_t>(at)] += gain * one[i];
    }
}

// The menu: A minor, a dark pad through Am F Dm E, a slow heartbeat, a sparse bell line
// and wind under it.
inline Buffer menu_music(Rng& rng) {
    constexpr float kLoop = 16.0f;
    const Buffer wind = noise_table(rng, static_cast<size_t>(sample_at(kLoop)));
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        for (int pass = 0; pass < 2; ++pass) {
            const long base = static_cast<long>(period) * pass;
            const std::vector<std::vector<int>> chords = {
                {45, 57, 60, 64}, {41, 57, 60, 65}, {38, 57, 62, 65}, {40, 56, 59, 64}};
            for (int c = 0; c < 4; ++c) add_pad(b, base + sample_at(4.0f * c), 4.0f, chords[c], 700, 0.5f);
            for (int beat = 0; beat < 16; beat += 2) {
                add_drum(b, base + sample_at(float(beat)), 70, 42, 0.09f, 0.45f, 11u + beat, 0.0f);
                add_drum(b, base + sample_at(beat + 0.28f), 66, 40, 0.08f, 0.3f, 37u + beat, 0.0f);
            }
            const float times[] = {0.5f, 2.25f, 3.0f, 4.75f, 6.5f, 7.25f, 9.0f, 10.5f, 12.25f, 13.0f, 14.5f};
            const int notes[] = {81, 76, 79, 74, 72, 76, 77, 72, 74, 71, 76};
            for (int k = 0; k < 11; ++k) add_bell(b, base + sample_at(times[k]), note(notes[k]), 0.16f);
        }
        Biquad wf;
        float centre = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            if ((i & 31) == 0) centre = 500 + 350 * std::sin(2 * kPi * 2.0f * time_of(i % period) / kLoop);
            b[i] += 0.18f * wf.bandpass(wind[i % period], centre, 3.0f);
        }
        add_reverb(b, 0.35f, 2.0f, 3000);
    });
}

// Level 1, the streets: D minor at 90 a minute, a plucked bass pulse, a pad through
// Dm Bb Gm A, soft toms and a ticking off-beat.
inline Buffer music_streets(Rng&) {
    constexpr float kBeat = 60.0f / 90.0f;
    constexpr float kLoop = 24 * kBeat;  // six bars
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        for (int pass = 0; pass < 2; ++pass) {
            const long base = static_cast<long>(period) * pass;
            const std::vector<std::vector<int>> chords = {{50, 62, 65, 69}, {50, 62, 65, 69},
                                                          {46, 62, 65, 70}, {46, 62, 65, 70},
                                                          {43, 62, 67, 70}, {45, 61, 64, 69}};
            const int bass[] = {38, 38, 34, 34, 31, 33};
            for (int bar = 0; bar < 6; ++bar) {
                const float bar_t = bar * 4 * kBeat;
                add_pad(b, base + sample_at(bar_t), 4 * kBeat, chords[bar], 900, 0.35f, 0.6f, 1.0f);
                for (int e = 0; e < 8; ++e) {
                    const float accent = (e % 4 == 0) ? 1.0f : ((e % 2) ? 0.45f : 0.65f);
                    add_pluck(b, base + sample_at(bar_t + e * kBeat / 2), note(bass[bar]), 0.5f * accent,
                              kBeat * 0.6f, 1000u + bar * 8 + e, 0.35f);
                }
                add_drum(b, base + sample_at(bar_t), 110, 55, 0.12f, 0.55f, 2000u + bar, 0.15f);
                add_drum(b, base + sample_at(bar_t + 2 * kBeat + kBeat / 2), 130, 70, 0.1f, 0.35f,
                         2100u + bar, 0.15f);
                for (int k = 0; k < 4; ++k) {
                    Rng tick(3000u + bar * 4 + k);
                    add_click(b, tick, float(base) / kRate + bar_t + (k + 0.5f) * kBeat, 6500, 0.004f, 0.06f);
                }
            }
        }
        add_reverb(b, 0.25f, 1.4f, 4000);
    });
}

// Level 2, the hospital: no beat; a glassy cluster of sines swelling and fading, a low
// drone and a music-box line wandering down by half steps.
inline Buffer music_hospital(Rng&) {
    constexpr float kLoop = 16.0f;
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        for (int pass = 0; pass < 2; ++pass) {
            const long base = static_cast<long>(period) * pass;
            const int clusters[2][3] = {{69, 70, 76}, {68, 71, 75}};
            for (int c = 0; c < 2; ++c) {
                std::vector<Osc> osc(3);
                float hz[3];
                for (int k = 0; k < 3; ++k) hz[k] = note(clusters[c][k]) * (1.0f + 0.002f * k);
                const long start = base + sample_at(8.0f * c);
                for (size_t i = 0; i < static_cast<size_t>(10.0f * kRate); ++i) {
                    const long at = start + static_cast<long>(i);
                    if (at >= static_cast<long>(b.size())) break;
                    const float t = time_of(i);
                    float s = 0;
                    for (int k = 0; k < 3; ++k) s += osc[k].sine(hz[k]);
                    b[static_cast<size_t>(at)] += 0.12f * s * ahr(t, 3.0f, 10.0f, 4.0f);
                }
            }
            const float times[] = {1.0f, 1.75f, 2.5f, 4.0f, 6.0f, 6.75f, 7.5f, 9.0f, 11.0f, 12.5f, 13.25f};
            const int notes[] = {88, 87, 86, 83, 84, 83, 82, 79, 81, 80, 76};
            for (int k = 0; k < 11; ++k) add_bell(b, base + sample_at(times[k]), note(notes[k]), 0.12f, 0.6f);
        }
        Osc d1, d2;
        for (size_t i = 0; i < b.size(); ++i)
            b[i] +=
                0.12f * (d1.sine(loop_freq(note(33), kLoop)) + 0.5f * d2.sine(loop_freq(note(40), kLoop)));
        add_reverb(b, 0.5f, 3.0f, 2500);
    });
}

// Level 3, the industrial yard: E minor at 100 a minute, toms and metal clanks in an
// uneven rhythm over a rough low drone.
inline Buffer music_industrial(Rng&) {
    constexpr float kBeat = 0.6f;
    constexpr float kLoop = 32 * kBeat;  // eight bars
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        for (int pass = 0; pass < 2; ++pass) {
            const long base = static_cast<long>(period) * pass;
            for (int bar = 0; bar < 8; ++bar) {
                const float bar_t = bar * 4 * kBeat;
                const float hits[] = {0.0f, 0.75f, 1.5f, 2.5f, 3.0f};
                for (int h = 0; h < 5; ++h)
                    add_drum(b, base + sample_at(bar_t + hits[h] * kBeat), h == 0 ? 95.0f : 150.0f - 12 * h,
                             60, 0.11f, h == 0 ? 0.6f : 0.3f, 4000u + bar * 5 + h, 0.3f);
                add_clank(b, base + sample_at(bar_t + 1.0f * kBeat), bar % 2 ? 410.0f : 370.0f, 0.18f);
                if (bar % 4 == 3) add_clank(b, base + sample_at(bar_t + 3.5f * kBeat), 610.0f, 0.14f);
                add_pad(b, base + sample_at(bar_t), 4 * kBeat,
                        bar < 4 ? std::vector<int>{40, 52, 55, 59} : std::vector<int>{36, 52, 55, 60}, 500,
                        0.3f, 0.4f, 0.8f);
            }
        }
        Osc drone, drone2;
        Biquad lp;
        for (size_t i = 0; i < b.size(); ++i) {
            const float s =
                drone.saw(loop_freq(note(28), kLoop)) + drone2.saw(loop_freq(note(28) * 1.01f, kLoop));
            b[i] += 0.1f * soft_clip(2.0f * lp.lowpass(s, 180, 1.0f));
        }
        add_reverb(b, 0.3f, 1.8f, 3500);
    });
}

// Level 4, the cemetery: C minor, slow; a choir through Cm Ab Fm G, a low bell tolling
// every other bar and wind.
inline Buffer music_cemetery(Rng& rng) {
    constexpr float kBeat = 1.2f;
    constexpr float kLoop = 16 * kBeat;
    const Buffer wind = noise_table(rng, static_cast<size_t>(sample_at(kLoop)));
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        for (int pass = 0; pass < 2; ++pass) {
            const long base = static_cast<long>(period) * pass;
            const std::vector<std::vector<int>> chords = {
                {48, 55, 60, 63}, {44, 56, 60, 63}, {41, 56, 60, 65}, {43, 55, 59, 62}};
            for (int c = 0; c < 4; ++c)
                add_choir(b, base + sample_at(4 * kBeat * c), 4 * kBeat, chords[c], 0.55f);
            for (int k = 0; k < 2; ++k) add_bell(b, base + sample_at(8 * kBeat * k), note(48), 0.3f, 2.5f);
        }
        Biquad wf;
        float centre = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            if ((i & 31) == 0) centre = 700 + 400 * std::sin(2 * kPi * 3.0f * time_of(i % period) / kLoop);
            b[i] += 0.12f * wf.bandpass(wind[i % period], centre, 2.5f);
        }
        add_reverb(b, 0.45f, 2.8f, 2500);
    });
}

}  // namespace synth
