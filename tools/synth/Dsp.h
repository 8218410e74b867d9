#pragma once
// Small building blocks for the sound generator: deterministic noise, envelopes,
// oscillators and filters. Everything works on float samples at one sample rate.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr int kRate = 22050;

using Buffer = std::vector<float>;

inline Buffer make_buffer(float seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0f); }
inline float time_of(size_t i) { return static_cast<float>(i) / kRate; }

// xorshift32: the same seed gives the same sound on every machine.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float uniform() { return static_cast<float>(next() >> 8) / 16777216.0f; }  // [0, 1)
    float noise() { return uniform() * 2.0f - 1.0f; }                          // [-1, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    uint32_t state_;
};

// Envelopes.
inline float exp_decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }
inline float attack_decay(float t, float attack, float tau) {
    if (t < 0) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Rises over `attack`, holds, falls over `release` before `length`.
inline float ahr(float t, float attack, float length, float release) {
    if (t < 0 || t > length) return 0.0f;
    float a = t < attack ? t / attack : 1.0f;
    if (t > length - release) a = std::min(a, (length - t) / release);
    return a;
}
// Exponential glide from a to b over `seconds`, then held at b.
inline float glide(float t, float a, float b, float seconds) {
    const float x = std::clamp(t / seconds, 0.0f, 1.0f);
    return a * std::pow(b / a, x);
}

// One-pole low-pass; high-pass is the input minus the low-passed input.
class OnePole {
public:
    float low(float x, float cutoff) {
        const float a = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate);
        y_ += a * (x - y_);
        return y_;
    }
    float high(float x, float cutoff) { return x - low(x, cutoff); }

private:
    float y_ = 0;
};

// Two-pole resonant filter (the usual biquad forms), re-tuned per sample for sweeps.
// The coefficients are worked out again only when the tuning changes, so a filter at a
// fixed cutoff costs a few multiplications a sample.
class Biquad {
public:
    enum class Kind { LowPass, BandPass, HighPass };
    float process(float x, Kind kind, float cutoff, float q) {
        if (cutoff != cutoff_ || q != q_ || kind != kind_) tune(kind, cutoff, q);
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    float lowpass(float x, float cutoff, float q = 0.707f) { return process(x, Kind::LowPass, cutoff, q); }
    float bandpass(float x, float cutoff, float q) { return process(x, Kind::BandPass, cutoff, q); }
    float highpass(float x, float cutoff, float q = 0.707f) { return process(x, Kind::HighPass, cutoff, q); }

private:
    void tune(Kind kind, float cutoff, float q) {
        kind_ = kind;
        cutoff_ = cutoff;
        q_ = q;
        const float f = std::clamp(cutoff, 10.0f, kRate * 0.45f);
        const float w = 2.0f * kPi * f / kRate;
        const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
        float b0, b1, b2;
        switch (kind) {
            case Kind::LowPass:
                b0 = (1 - cw) / 2;
                b1 = 1 - cw;
                b2 = b0;
                break;
            case Kind::HighPass:
                b0 = (1 + cw) / 2;
                b1 = -(1 + cw);
                b2 = b0;
                break;
            default:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
        }
        const float a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cw / a0;
        a2_ = (1 - alpha) / a0;
    }
    Kind kind_ = Kind::LowPass;
    float cutoff_ = -1, q_ = -1;
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Phase-accumulating oscillators, so frequency sweeps stay continuous.
class Osc {
public:
    float sine(float freq) { return std::sin(2.0f * kPi * advance(freq)); }
    float saw(float freq) { return 2.0f * advance(freq) - 1.0f; }
    float square(float freq) { return advance(freq) < 0.5f ? 1.0f : -1.0f; }
    float triangle(float freq) {
        const float p = advance(freq);
        return 4.0f * std::abs(p - 0.5f) - 1.0f;
    }

private:
    float advance(float freq) {
        const float p = phase_;
        phase_ += freq / kRate;
        phase_ -= std::floor(phase_);
        return p;
    }
    float phase_ = 0;
};

// A struck metal or wood object: a few damped partials.
inline void add_partials(Buffer& out, float start, float base, const std::vector<float>& ratios,
                         const std::vector<float>& gains, float tau, float gain) {
    const size_t first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < out.size(); ++i) {
        const float t = time_of(i - first);
        float s = 0;
        for (size_t k = 0; k < ratios.size(); ++k)
            s += gains[k] * std::sin(2.0f * kPi * base * ratios[k] * t) * std::exp(-t * (1.0f + k) / tau);
        out[i] += gain * s;
    }
}

// A short band-passed noise click.
inline void add_click(Buffer& out, Rng& rng, float start, float freq, float tau, float gain) {
    Biquad f;
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t n = std::min(out.size(), first + static_cast<size_t>(tau * 8 * kRate));
    for (size_t i = first; i < n; ++i)
        out[i] += gain * f.bandpass(rng.noise(), freq, 2.0f) * exp_decay(time_of(i - first), tau);
}

// Mixes a few delayed, darker copies in: a cheap sense of space.
inline void add_echoes(Buffer& b, const std::vector<float>& delays, float feedback, float cutoff) {
    const Buffer dry = b;
    float gain = feedback;
    for (float d : delays) {
        OnePole lp;
        const size_t off = static_cast<size_t>(d * kRate);
        for (size_t i = off; i < b.size(); ++i) b[i] += gain * lp.low(dry[i - off], cutoff);
        gain *= feedback;
    }
}

inline float soft_clip(float x) { return std::tanh(x); }

// Semitones above (or below) a frequency.
inline float semitones(float hz, float steps) { return hz * std::pow(2.0f, steps / 12.0f); }

// Adds `src` into `loop` from sample `start` on, wrapping past the end to the beginning:
// a sound placed near the end of a loop carries on at its start, as it will when it plays.
inline void mix_wrapped(Buffer& loop, const Buffer& src, long start, float gain = 1.0f) {
    const long n = static_cast<long>(loop.size());
    if (n == 0) return;
    long at = ((start % n) + n) % n;
    for (float x : src) {
        loop[static_cast<size_t>(at)] += gain * x;
        if (++at == n) at = 0;
    }
}
inline long sample_at(float seconds) { return std::lround(seconds * kRate); }

// One period of a seamless loop. `render` writes the sound into a buffer of two periods
// (filters, echoes and every tail run across the first wrap); the second period is
// kept: its start carries what the first period left ringing, exactly what follows its
// own end when it repeats. `render` must draw the same thing into both periods, so it
// takes noise from periodic tables or from seeds, never from a running generator.
template <class Render>
Buffer render_loop(float seconds, Render render) {
    const size_t period = static_cast<size_t>(sample_at(seconds));
    Buffer b(period * 2, 0.0f);
    render(b, period);
    return Buffer(b.begin() + static_cast<std::ptrdiff_t>(period), b.end());
}

// A table of white noise to read modulo its length: periodic noise for loops.
inline Buffer noise_table(Rng& rng, size_t length) {
    Buffer t(length);
    for (float& x : t) x = rng.noise();
    return t;
}

// Pink-ish noise (Paul Kellet's economy filter on white noise): the ear hears it as even
// across the spectrum, the base of wind, rain and rumble.
class PinkFilter {
public:
    float process(float white) {
        b0_ = 0.99765f * b0_ + white * 0.0990460f;
        b1_ = 0.96300f * b1_ + white * 0.2965164f;
        b2_ = 0.57000f * b2_ + white * 1.0526913f;
        return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.25f;
    }

private:
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

// A small room: a few comb filters in parallel and an all-pass after them (Schroeder's
// reverberator), mixed in `wet` over the dry sound. Lengths are in seconds.
inline void add_reverb(Buffer& b, float wet, float decay, float damping_hz) {
    const float combs[] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    Buffer out(b.size(), 0.0f);
    for (float c : combs) {
        const size_t d = std::max<size_t>(1, static_cast<size_t>(c * kRate));
        const float g = std::pow(0.001f, c / std::max(decay, 0.01f));  // -60 dB after `decay`
        Buffer line(d, 0.0f);
        OnePole damp;
        size_t at = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            const float y = line[at];
            line[at] = b[i] + g * damp.low(y, damping_hz);
            out[i] += y * 0.25f;
            if (++at == d) at = 0;
        }
    }
    // All-pass diffusion.
    const size_t d = static_cast<size_t>(0.005f * kRate);
    Buffer line(d, 0.0f);
    size_t at = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const float delayed = line[at];
        const float x = out[i] + 0.5f * delayed;
        line[at] = x;
        out[i] = delayed - 0.5f * x;
        if (++at == d) at = 0;
        b[i] += wet * out[i];
    }
}

}  // namespace synth
