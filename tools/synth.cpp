// Writes the game's generated sounds as 16-bit mono WAV files.
//   synth OUTPUT_DIR
// Every sound comes from a fixed seed, so the output is the same on every run.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/WavFile.h"
#include "platform/core/Files.h"
#include "tools/synth/Music.h"
#include "tools/synth/WeaponSounds.h"
#include "tools/synth/WorldSounds.h"

namespace {

struct SoundRecipe {
    const char* name;
    float peak;  // loudness of the finished file, of full scale
    synth::Buffer (*make)(synth::Rng&);
    bool loops;  // loops are left unfaded at the ends
};

// Order matters: seeds are handed out by position, so inserting or moving an entry changes the
// noise of those after it. Add new sounds at the end to keep existing files unchanged.
const SoundRecipe kSounds[] = {
    {"pistol_shot", 0.9f, synth::pistol_shot, false},
    {"rifle_shot", 0.9f, synth::rifle_shot, false},
    {"shotgun_shot", 0.95f, synth::shotgun_shot, false},
    {"sniper_shot", 0.95f, synth::sniper_shot, false},
    {"rocket_shot", 0.9f, synth::rocket_shot, false},
    {"dry_fire", 0.6f, synth::dry_fire, false},
    {"magazine_out", 0.6f, synth::magazine_out, false},
    {"magazine_in", 0.7f, synth::magazine_in, false},
    {"reload_end", 0.7f, synth::reload_end, false},
    {"weapon_draw", 0.6f, synth::weapon_draw, false},
    {"zombie_groan", 0.8f, synth::zombie_groan, false},
    {"zombie_attack", 0.85f, synth::zombie_attack, false},
    {"zombie_death", 0.85f, synth::zombie_death, false},
    {"explosion", 0.95f, synth::explosion, false},
    {"head_shot", 0.8f, synth::head_shot, false},
    {"door", 0.75f, synth::door, false},
    {"ui_click", 0.5f, synth::ui_click, false},
    {"menu_music", 0.6f, synth::menu_music, true},
    {"footstep", 0.55f, synth::footstep, false},
    {"grenade_bounce", 0.7f, synth::grenade_bounce, false},
    {"prop_break", 0.8f, synth::prop_break, false},
};

// Turns a raw buffer into 16-bit samples. The offset is removed before the fade so that the faded
// tail ends at true zero, and the peak is measured last, so the result reaches the requested
// level.
horda::WavData finish(synth::Buffer b, float peak, bool loops) {
    // Remove any offset, fade the ends against clicks, scale to the peak.
    double mean = 0;
    for (float x : b) mean += x;
    // Dividing by 1 for an empty buffer avoids 0/0.
    mean /= b.empty() ? 1 : double(b.size());
    for (float& x : b) x -= static_cast<float>(mean);
    if (!loops) {
        // At most 176 samples (0.008 s at 22050 Hz), or a quarter of a shorter sound: 100 samples
        // give 25. Only the tail is faded, with the last sample multiplied by 0; the start is
        // untouched.
        const size_t fade = std::min(b.size() / 4, size_t(0.008f * synth::kRate));
        for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= float(i) / float(fade);
    }
    float max = 0;
    for (float x : b) max = std::max(max, std::abs(x));
    // A peak of 0.9 over a loudest sample of 0.5 gives a gain of 1.8. Silence gets 0 instead of a
    // division by zero.
    const float gain = max > 0 ? peak / max : 0.0f;
    horda::WavData wav;
    wav.sample_rate = synth::kRate;
    wav.channels = 1;
    wav.samples.reserve(b.size());
    for (float x : b)
        wav.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(x * gain, -1.0f, 1.0f) * 32767)));
    return wav;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    horda::Files files;
    if (!files.make_dirs(dir)) {
        std::fprintf(stderr, "synth: cannot create %s\n", dir.c_str());
        return 1;
    }
    uint32_t seed = 0x5EED0001u;
    for (const SoundRecipe& s : kSounds) {
        // A new generator per sound means that drawing more random numbers in one recipe leaves
        // the others as they were.
        synth::Rng rng(seed++);
        const horda::WavData wav = finish(s.make(rng), s.peak, s.loops);
        const std::string path = dir + "/" + s.name + ".wav";
        // An empty string means success. The first failure ends the run with status 1, leaving the
        // sounds already written in place.
        const std::string error = files.write_atomic(path, horda::encode_wav(wav));
        if (!error.empty()) {
            std::fprintf(stderr, "synth: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
