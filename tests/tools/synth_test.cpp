// The generated sounds, measured: each is audible and unclipped, as long as its kind of
// sound should be, one-shots start at once and fade out, loops meet themselves without a
// click or a dip, the guns and the zombie kinds differ from each other in spectrum or
// envelope, and the files of the build are the bytes the synthesiser gives again now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundFile.h"
#include "platform/core/Files.h"
#include "tools/synth/OggVorbis.h"
#include "tools/synth/Recipes.h"

namespace horda::test {
namespace {

using synth::Family;

std::vector<float> to_float(const WavData& w) {
    std::vector<float> x(w.samples.size());
    for (size_t i = 0; i < x.size(); ++i) x[i] = w.samples[i] / 32768.0f;
    return x;
}

float rms(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, x.size());
    if (to <= from) return 0;
    double s = 0;
    for (size_t i = from; i < to; ++i) s += double(x[i]) * x[i];
    return static_cast<float>(std::sqrt(s / double(to - from)));
}

float db(float level) { return 20.0f * std::log10(std::max(level, 1e-9f)); }

float peak(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, x.size()); ++i) p = std::max(p, std::abs(x[i]));
    return p;
}

// Energy in third-octave bands from 50 Hz to 8 kHz, in dB against the whole: the sound's
// colour (and, for a voice, its pitch).
// The first 4 s tell a loop's colour well enough.
std::vector<float> spectrum(const std::vector<float>& x) {
    std::vector<float> bands;
    double total = 0;
    std::vector<double> e;
    const size_t n = std::min(x.size(), static_cast<size_t>(4 * synth::kRate));
    for (float hz = 50.0f; hz <= 8100; hz *= 1.2599f) {
        synth::Biquad f;
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            const float y = f.bandpass(x[i], hz, 4.3f);
            sum += double(y) * y;
        }
        e.push_back(sum);
        total += sum;
    }
    for (double v : e) bands.push_back(10.0f * static_cast<float>(std::log10(std::max(v / total, 1e-12))));
    return bands;
}

// Loudness every 20 ms over the first second, against the loudest: the sound's shape in time.
std::vector<float> envelope(const std::vector<float>& x) {
    const size_t frame = synth::kRate / 50;
    std::vector<float> env;
    for (size_t i = 0; i < 50; ++i) env.push_back(rms(x, i * frame, (i + 1) * frame));
    const float top = *std::max_element(env.begin(), env.end());
    for (float& v : env) v = top > 0 ? v / top : 0;
    return env;
}

float spectral_distance(const std::vector<float>& a, const std::vector<float>& b) {
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += double(a[i] - b[i]) * (a[i] - b[i]);
    return static_cast<float>(std::sqrt(s / double(a.size())));
}

float envelope_distance(const std::vector<float>& a, const std::vector<float>& b) {
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i) s += double(a[i] - b[i]) * (a[i] - b[i]);
    return static_cast<float>(std::sqrt(s / double(a.size())));
}

// Every recipe rendered once here, and read back (decoded) from the build's files.
class GeneratedSounds : public ::testing::Test {
protected:
    struct Sound {
        synth::Recipe recipe;
        WavData wav;  // decoded from the build's file
        std::vector<unsigned char> file;
        std::vector<float> x;
        WavData source;  // what the synthesiser renders now, before coding
        std::vector<float> y;
    };
    static void SetUpTestSuite() {
        sounds_ = new std::map<std::string, Sound>();
        const auto recipes = synth::recipes();
        for (size_t i = 0; i < recipes.size(); ++i) {
            const std::string path = std::string(HORDA_BUILD_ASSETS "/sounds/") + recipes[i].name + ".ogg";
            const auto bytes = Files().read(path);
            Sound s{recipes[i],
                    {},
                    bytes ? *bytes : std::vector<unsigned char>{},
                    {},
                    synth::render(recipes[i], i),
                    {}};
            s.y = to_float(s.source);
            if (bytes) {
                s.wav = decode_sound(*bytes, path);
                s.x = to_float(s.wav);
            }
            sounds_->emplace(recipes[i].name, std::move(s));
        }
    }
    static void TearDownTestSuite() {
        delete sounds_;
        sounds_ = nullptr;
    }
    static const Sound& sound(const std::string& name) { return sounds_->at(name); }
    static std::map<std::string, Sound>* sounds_;
};
std::map<std::string, GeneratedSounds::Sound>* GeneratedSounds::sounds_ = nullptr;

TEST_F(GeneratedSounds, EachIsAudibleUnclippedAndAsLongAsItsKindOfSound) {
    struct Limits {
        double shortest, longest;
        float quietest_db;  // RMS over the whole file
    };
    const std::map<Family, Limits> limits = {
        {Family::Weapon, {0.25, 1.6, -24}},    {Family::Handling, {0.1, 0.6, -32}},
        {Family::Zombie, {0.5, 9, -24}},       {Family::Impact, {0.2, 1.0, -32}},
        {Family::Step, {0.15, 0.5, -30}},      {Family::World, {0.5, 2.5, -26}},
        {Family::Interface, {0.03, 0.2, -30}}, {Family::Music, {12, 24, -26}},
        {Family::Ambience, {5, 24, -30}},
    };
    ASSERT_GE(sounds_->size(), 50u);
    for (const auto& [name, s] : *sounds_) {
        ASSERT_FALSE(s.file.empty()) << name << ": no file in the build";
        const Limits& l = limits.at(s.recipe.family);
        EXPECT_EQ(s.wav.channels, 1) << name;
        EXPECT_EQ(s.wav.sample_rate, synth::kRate) << name;
        EXPECT_GE(s.wav.duration(), l.shortest) << name;
        EXPECT_LE(s.wav.duration(), l.longest) << name;
        EXPECT_EQ(s.wav.frame_count(), s.source.frame_count()) << name << ": coding changed its length";
        EXPECT_GE(db(rms(s.x)), l.quietest_db) << name;
        // The synthesiser scales it to its peak; music and ambience to their loudness,
        // within their peak.
        const float loudness = synth::target_loudness_db(s.recipe.family);
        if (loudness < 0) {
            EXPECT_LE(peak(s.y), s.recipe.peak + 0.01f) << name;
            EXPECT_TRUE(std::abs(db(rms(s.y)) - loudness) < 0.3f ||
                        std::abs(peak(s.y) - s.recipe.peak) < 0.01f)
                << name << ": " << db(rms(s.y)) << " dB, peak " << peak(s.y);
        } else {
            EXPECT_NEAR(peak(s.y), s.recipe.peak, 0.01f) << name;
        }
        // Decoded, it stays clear of full scale (coding moves the peaks of sharp sounds;
        // the encoder turns those down) and near its loudness.
        EXPECT_LT(peak(s.x), 0.97f) << name;
        EXPECT_NEAR(db(rms(s.x)), db(rms(s.y)), 2.5f) << name;
    }
}

TEST_F(GeneratedSounds, OneShotsStartAtOnceAndFadeOutLoopsMeetThemselvesWithoutAClickOrADip) {
    const size_t ms = synth::kRate / 1000;
    for (const auto& [name, s] : *sounds_) {
        const std::vector<float>& x = s.x;
        ASSERT_GT(x.size(), 40 * ms) << name;
        if (!s.recipe.loops) {
            // A shot, a hit, a step: heard the moment it is played (in its first 50 ms).
            if (s.recipe.family == Family::Weapon || s.recipe.family == Family::Impact ||
                s.recipe.family == Family::Step) {
                EXPECT_GT(peak(x, 0, 50 * ms), 0.5f * peak(x)) << name;
            }
            EXPECT_LT(std::abs(x.back()), 0.01f) << name << " ends on a click";
            continue;
        }
        // The step across the wrap is an ordinary step of the sound.
        std::vector<float> steps;
        for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 999 / 1000), steps.end());
        const float usual = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(x.front() - x.back()), usual) << name << " clicks where it wraps";
        // Music and ambience carry on across the wrap: no fade to silence at either end.
        if (s.recipe.family == Family::Music || s.recipe.family == Family::Ambience) {
            const float whole = rms(x);
            EXPECT_GT(rms(x, 0, 250 * ms), 0.3f * whole) << name << " fades in";
            EXPECT_GT(rms(x, x.size() - 250 * ms), 0.3f * whole) << name << " fades out";
        }
    }
}

TEST_F(GeneratedSounds, EveryGunAndEveryZombieKindSoundsItsOwn) {
    // Pairs must differ in colour (dB per octave band, root mean square) or in shape.
    std::map<std::string, std::vector<float>> colours;
    auto colour_of = [&](const std::string& name) -> const std::vector<float>& {
        auto it = colours.find(name);
        if (it == colours.end()) it = colours.emplace(name, spectrum(sound(name).x)).first;
        return it->second;
    };
    auto expect_apart = [&](const std::vector<std::string>& names) {
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t j = i + 1; j < names.size(); ++j) {
                const float colour = spectral_distance(colour_of(names[i]), colour_of(names[j]));
                const float shape =
                    envelope_distance(envelope(sound(names[i]).x), envelope(sound(names[j]).x));
                EXPECT_TRUE(colour > 2.0f || shape > 0.12f)
                    << names[i] << " and " << names[j] << " sound alike: " << colour << " dB, shape "
                    << shape;
            }
    };
    // The yardstick: one gun against itself played 6 % higher, as two plays of it may be,
    // stays under those limits (it would not, the limits would say nothing).
    for (const char* gun : {"pistol_shot", "rifle_shot", "uzi_shot", "shotgun_shot", "sniper_shot"}) {
        const auto& a = sound(gun).x;
        std::vector<float> b(static_cast<size_t>(double(a.size()) / 1.06));
        for (size_t i = 0; i < b.size(); ++i) {
            const double at = double(i) * 1.06;
            const size_t k = static_cast<size_t>(at);
            const float f = static_cast<float>(at - double(k));
            b[i] = k + 1 < a.size() ? a[k] * (1 - f) + a[k + 1] * f : a[k];
        }
        const float colour = spectral_distance(spectrum(a), spectrum(b));
        const float shape = envelope_distance(envelope(a), envelope(b));
        EXPECT_TRUE(colour < 2.0f && shape < 0.12f)
            << gun << " pitched: " << colour << " dB, shape " << shape;
    }
    expect_apart({"pistol_shot", "rifle_shot", "uzi_shot", "shotgun_shot", "sniper_shot", "rocket_shot",
                  "grenade_throw"});
    for (const char* part : {"_groan", "_attack", "_death"}) {
        std::vector<std::string> kinds;
        for (int k = 1; k <= 6; ++k) kinds.push_back("zombie" + std::to_string(k) + part);
        expect_apart(kinds);
    }
    expect_apart({"impact_flesh", "impact_metal_1", "impact_wood_1", "impact_concrete_1"});
    expect_apart({"music_streets", "music_hospital", "music_industrial", "music_cemetery", "menu_music"});
    expect_apart({"ambience_streets", "ambience_hospital", "ambience_industrial", "ambience_cemetery"});
}

// Coding keeps each sound: decoded, it follows its source's waveform (signal-to-noise
// ratio, after the encoder's gain) and keeps its colour.
TEST_F(GeneratedSounds, DecodedFilesStayCloseToWhatTheSynthesiserRendered) {
    for (const auto& [name, s] : *sounds_) {
        ASSERT_EQ(s.x.size(), s.y.size()) << name;
        double xy = 0, yy = 0;
        for (size_t i = 0; i < s.x.size(); ++i) {
            xy += double(s.x[i]) * s.y[i];
            yy += double(s.y[i]) * s.y[i];
        }
        const double gain = yy > 0 ? xy / yy : 0;
        double signal = 0, noise = 0;
        for (size_t i = 0; i < s.x.size(); ++i) {
            const double want = gain * s.y[i];
            signal += want * want;
            noise += (s.x[i] - want) * (s.x[i] - want);
        }
        const double snr = 10 * std::log10(signal / std::max(noise, 1e-12));
        EXPECT_GE(snr, 10.0) << name << ": " << snr << " dB over the coding noise";
        EXPECT_GT(gain, 0.7) << name << " turned down too far";
        EXPECT_LT(spectral_distance(spectrum(s.x), spectrum(s.y)), 0.5f) << name << " changed colour";
    }
}

// The same build writes the same bytes: the build's files (another process, earlier) are
// what rendering and encoding each recipe gives now.
TEST_F(GeneratedSounds, TheSynthesiserGivesTheSameBytesEveryRun) {
    const auto recipes = synth::recipes();
    for (size_t i = 0; i < recipes.size(); ++i) {
        const std::vector<unsigned char> now = synth::encode_sound(sound(recipes[i].name).source);
        EXPECT_TRUE(now == sound(recipes[i].name).file) << recipes[i].name;
    }
}

}  // namespace
}  // namespace horda::test
