#pragma once
// The levels' ambience, seamless loops played under everything: the streets (wind,
// distant sirens, the city's rumble), the hospital (mains hum, a buzzing tube,
// ventilation, drips in a tiled room), the industrial yard (wind whistling through
// fences, containers creaking, a sodium lamp's buzz, far clanks), the cemetery (wind in
// the trees, crickets, an owl, a far bell); and the distant horde and a bonfire.
#include <vector>

#include "tools/synth/Music.h"
#include "tools/synth/ZombieVoices.h"

namespace synth {

// Wind: pink noise from a loop-long table through a band-pass that wanders, in gusts.
// `whistle` adds a narrow resonance (wind through a fence or a gap).
inline void add_wind(Buffer& b, const Buffer& table, size_t period, float loop, float low, float high,
                     float gain, float whistle = 0.0f, float whistle_hz = 1400) {
    PinkFilter pink;
    Biquad band, narrow;
    float g = 0, f = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float n = pink.process(table[i % period]);
        // Gusts and the sweep, worked out every 32 samples from the place in the loop.
        if ((i & 31) == 0) {
            const float x = 2 * kPi * time_of(i % period) / loop;
            g = 0.55f + 0.3f * std::sin(3 * x) + 0.15f * std::sin(7 * x);
            f = low + (high - low) * (0.5f + 0.5f * std::sin(2 * x)) * g;
        }
        float s = band.bandpass(n, f, 1.2f) * 3.0f;
        if (whistle > 0)
            s += whistle * narrow.bandpass(n, whistle_hz * (0.95f + 0.1f * g), 30.0f) * g * g * 8.0f;
        b[i] += gain * g * s;
    }
}

// A distant siren: a wail rising and falling, muffled by distance, with its echo off
// the buildings. Drawn from `start` for `length` seconds.
inline void add_siren(Buffer& b, long start, float length, float cycle, float low, float high, float gain) {
    Osc tone;
    OnePole muffle, muffle2;
    const size_t n = static_cast<size_t>(length * kRate);
    Buffer one(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = time_of(i);
        const float x = 0.5f - 0.5f * std::cos(2 * kPi * t / cycle);
        const float f = low + (high - low) * x;
        const float s = tone.sine(f);
        one[i] = muffle2.low(muffle.low(s + 0.3f * s * s * s, 1800), 2400) *
                 ahr(t, length * 0.3f, length, length * 0.35f);
    }
    add_echoes(one, {0.23f, 0.41f}, 0.45f, 1200);
    for (size_t i = 0; i < n; ++i) {
        const long at = start + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(b.size())) b[static_cast<size_t>(at)] += gain * one[i];
    }
}

// One drop into a puddle: a bubble's short rising ping.
inline void add_drip(Buffer& b, long start, float hz, float gain) {
    Osc ping;
    const size_t n = static_cast<size_t>(0.08f * kRate);
    for (size_t i = 0; i < n; ++i) {
        const long at = start + static_cast<long>(i);
        if (at < 0 || at >= static_cast<long>(b.size())) continue;
        const float t = time_of(i);
        b[static_cast<size_t>(at)] +=
            gain * ping.sine(hz * (1.0f + 6.0f * t)) * attack_decay(t, 0.001f, 0.012f);
    }
}

// A slow groan of strained metal: stick-slip impulses through low resonances.
inline void add_creak(Buffer& b, long start, float length, float hz, float gain, uint32_t seed) {
    Rng rng(seed);
    std::array<Biquad, 2> body;
    float next = 0;
    const size_t n = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < n; ++i) {
        const long at = start + static_cast<long>(i);
        if (at < 0 || at >= static_cast<long>(b.size())) continue;
        const float t = time_of(i);
        float impulse = 0;
        if (t >= next) {
            impulse = 1.0f;
            next = t + 1.0f / (18.0f + 14.0f * std::sin(kPi * t / length) + rng.range(-3, 3));
        }
        const float s =
            body[0].bandpass(impulse, hz, 18.0f) + 0.6f * body[1].bandpass(impulse, hz * 2.3f, 20.0f);
        b[static_cast<size_t>(at)] += gain * s * ahr(t, length * 0.3f, length, length * 0.3f);
    }
}

inline Buffer ambience_streets(Rng& rng) {
    constexpr float kLoop = 20.0f;
    const Buffer table = noise_table(rng, static_cast<size_t>(sample_at(kLoop)));
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        add_wind(b, table, period, kLoop, 250, 900, 0.5f);
        for (int pass = 0; pass < 2; ++pass) {
            const long base = static_cast<long>(period) * pass;
            add_siren(b, base + sample_at(1.0f), 9.0f, 3.2f, 620, 1280, 0.18f);   // a slow wail far off
            add_siren(b, base + sample_at(11.5f), 7.0f, 0.9f, 700, 1050, 0.09f);  // a yelp, farther
        }
        // The city's low rumble.
        Biquad rumble;
        PinkFilter pink;
        for (size_t i = 0; i < b.size(); ++i)
            b[i] += 0.6f * rumble.lowpass(pink.process(table[(i * 7 + 13) % period]), 90, 0.9f);
    });
}

inline Buffer ambience_hospital(Rng& rng) {
    constexpr float kLoop = 20.0f;
    const Buffer table = noise_table(rng, static_cast<size_t>(sample_at(kLoop)));
    // Drips at uneven times, drawn once and used in both periods.
    std::vector<std::pair<float, float>> drips;
    for (float t = 0.3f; t < kLoop - 0.1f; t += rng.range(0.7f, 2.1f))
        drips.push_back({t, rng.range(900, 1500)});
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        // Mains hum with its harmonics, and a failing tube's buzz at twice the mains.
        Osc h1, h2, h3, h4, buzz;
        Biquad buzz_band, vent;
        PinkFilter pink;
        Osc flicker;
        for (size_t i = 0; i < b.size(); ++i) {
            float s =
                0.25f * h1.sine(50) + 0.18f * h2.sine(100) + 0.08f * h3.sine(150) + 0.05f * h4.sine(200);
            const float tube = buzz_band.bandpass(buzz.square(100), 2600, 3.0f);
            s += 0.12f * tube * (0.6f + 0.4f * std::max(0.0f, flicker.sine(1.0f / 4.0f)));
            s += 1.0f * vent.lowpass(pink.process(table[i % period]), 380, 0.8f);
            b[i] += s;
        }
        Buffer wet(b.size(), 0.0f);
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [t, hz] : drips)
                add_drip(wet, static_cast<long>(period) * pass + sample_at(t), hz, 0.5f);
        add_reverb(wet, 0.8f, 1.6f, 5000);
        for (size_t i = 0; i < b.size(); ++i) b[i] += wet[i];
    });
}

inline Buffer ambience_industrial(Rng& rng) {
    constexpr float kLoop = 20.0f;
    const Buffer table = noise_table(rng, static_cast<size_t>(sample_at(kLoop)));
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        add_wind(b, table, period, kLoop, 300, 1200, 0.55f, 0.25f, 1450);
        Osc lamp1, lamp2;
        Biquad drone;
        PinkFilter pink;
        for (size_t i = 0; i < b.size(); ++i) {
            b[i] += 0.03f * lamp1.square(120) * 0.5f + 0.04f * lamp2.sine(240);
            b[i] += 0.8f * drone.lowpass(pink.process(table[(i * 5 + 101) % period]), 55, 1.5f);
        }
        for (int pass = 0; pass < 2; ++pass) {
            const long base = static_cast<long>(period) * pass;
            add_creak(b, base + sample_at(3.0f), 2.2f, 190, 0.35f, 51u);
            add_creak(b, base + sample_at(13.0f), 1.6f, 260, 0.25f, 52u);
            Buffer far = make_buffer(2.0f);
            add_clank(far, 0, 330, 0.5f);
            add_echoes(far, {0.35f, 0.7f}, 0.5f, 900);
            OnePole m;
            for (float& x : far) x = m.low(x, 1200);
            for (size_t i = 0; i < far.size(); ++i) {
                const long at = base + sample_at(8.5f) + static_cast<long>(i);
                if (at < static_cast<long>(b.size())) b[static_cast<size_t>(at)] += 0.35f * far[i];
            }
        }
    });
}

inline Buffer ambience_cemetery(Rng& rng) {
    constexpr float kLoop = 20.0f;
    const Buffer table = noise_table(rng, static_cast<size_t>(sample_at(kLoop)));
    std::vector<float> chirps;
    for (float t = 0.2f; t < kLoop - 0.3f; t += rng.range(0.55f, 1.1f)) chirps.push_back(t);
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        add_wind(b, table, period, kLoop, 400, 1600, 0.35f);
        // Leaves: the high part of the noise, in the same gusts.
        Biquad leaves;
        Osc gust;
        for (size_t i = 0; i < b.size(); ++i)
            b[i] += 0.25f * leaves.highpass(table[(i * 3 + 7) % period], 3000) *
                    (0.4f + 0.4f * gust.sine(3.0f / kLoop));
        for (int pass = 0; pass < 2; ++pass) {
            const long base = static_cast<long>(period) * pass;
            // A cricket: three quick pulses at 4.4 kHz per chirp.
            for (float t : chirps) {
                Osc c;
                for (int p = 0; p < 3; ++p) {
                    const long start = base + sample_at(t + p * 0.03f);
                    for (size_t i = 0; i < static_cast<size_t>(0.018f * kRate); ++i) {
                        const long at = start + static_cast<long>(i);
                        if (at < static_cast<long>(b.size()))
                            b[static_cast<size_t>(at)] +=
                                0.05f * c.sine(4400) * ahr(time_of(i), 0.003f, 0.018f, 0.008f);
                    }
                }
            }
            // An owl: hoo ... hoo-hoo.
            const float hoots[] = {5.0f, 5.9f, 6.25f};
            for (float h : hoots) {
                Osc o;
                const long start = base + sample_at(h);
                for (size_t i = 0; i < static_cast<size_t>(0.32f * kRate); ++i) {
                    const long at = start + static_cast<long>(i);
                    const float t = time_of(i);
                    if (at < static_cast<long>(b.size()))
                        b[static_cast<size_t>(at)] +=
                            0.12f * o.sine(glide(t, 400, 360, 0.3f)) * ahr(t, 0.06f, 0.32f, 0.15f);
                }
            }
            add_bell(b, base + sample_at(14.0f), note(43), 0.12f, 3.0f);
        }
        add_reverb(b, 0.3f, 2.5f, 3000);
    });
}

// The horde far off, heard from everywhere while no zombie is at the player: many
// groans of every kind, muffled and smeared by distance.
inline Buffer horde_distant(Rng& rng) {
    constexpr float kLoop = 12.0f;
    Buffer b = make_buffer(kLoop);
    for (int k = 0; k < 14; ++k) {
        const ZombieKind& kind = kZombieKinds[static_cast<size_t>(k) % kZombieKinds.size()];
        const float len = rng.range(1.2f, 2.2f);
        mix_wrapped(b, groan_phrase(rng, kind, len, rng.uniform()), sample_at(rng.range(0, kLoop)),
                    rng.range(0.4f, 1.0f));
    }
    // Muffle across the wrap: run the filter over two turns and keep the second.
    Buffer two(b.size() * 2);
    for (size_t i = 0; i < two.size(); ++i) two[i] = b[i % b.size()];
    OnePole lp1, lp2;
    for (float& x : two) x = lp2.low(lp1.low(x, 900), 1100);
    add_reverb(two, 0.6f, 2.0f, 1500);
    return Buffer(two.begin() + static_cast<std::ptrdiff_t>(b.size()), two.end());
}

// A bonfire: a soft roar and crackles and pops at random.
inline Buffer fire_crackle(Rng& rng) {
    constexpr float kLoop = 6.0f;
    const Buffer table = noise_table(rng, static_cast<size_t>(sample_at(kLoop)));
    std::vector<std::pair<float, float>> pops;
    for (float t = 0.02f; t < kLoop - 0.05f; t += rng.range(0.03f, 0.25f))
        pops.push_back({t, rng.range(0.2f, 1.0f)});
    return render_loop(kLoop, [&](Buffer& b, size_t period) {
        Biquad roar;
        Osc breathe;
        for (size_t i = 0; i < b.size(); ++i)
            b[i] += 0.6f * roar.lowpass(table[i % period], 350, 0.8f) *
                    (0.8f + 0.2f * breathe.sine(2.0f / kLoop));
        for (int pass = 0; pass < 2; ++pass)
            for (size_t k = 0; k < pops.size(); ++k) {
                Rng pop(900u + static_cast<uint32_t>(k));
                add_click(b, pop, float(period * pass) / kRate + pops[k].first, 1500 + 2500 * pops[k].second,
                          0.0015f, 0.5f * pops[k].second * pops[k].second);
            }
    });
}

}  // namespace synth
