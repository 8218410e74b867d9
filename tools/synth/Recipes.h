#pragma once
// Every sound the game ships, its level and how it is finished: the synth tool writes
// them, the tests check them.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"
#include "tools/synth/Ambience.h"
#include "tools/synth/Music.h"
#include "tools/synth/WeaponSounds.h"
#include "tools/synth/WorldSounds.h"
#include "tools/synth/ZombieVoices.h"

namespace synth {

enum class Family { Weapon, Handling, Zombie, Impact, Step, World, Interface, Music, Ambience };

struct Recipe {
    std::string name;
    Family family;
    float peak;  // of full scale, in the finished file (for music and ambience: at most)
    std::function<Buffer(Rng&)> make;
    bool loops;  // loops are left unfaded at the ends
};

// Music and ambience are scaled to one loudness (RMS, dB of full scale) so every level
// sounds as loud as the next, within their peak; the rest to their peak.
inline float target_loudness_db(Family f) {
    if (f == Family::Music) return -20.0f;
    if (f == Family::Ambience) return -23.0f;
    return 0.0f;  // none
}

inline const char* family_name(Family f) {
    switch (f) {
        case Family::Weapon: return "weapon";
        case Family::Handling: return "handling";
        case Family::Zombie: return "zombie";
        case Family::Impact: return "impact";
        case Family::Step: return "step";
        case Family::World: return "world";
        case Family::Interface: return "interface";
        case Family::Music: return "music";
        case Family::Ambience: return "ambience";
    }
    return "?";
}

// Music and ambience sit well under the effects: their peaks are low and they are loops
// heard all the time; shots and blasts use nearly the whole range.
inline std::vector<Recipe> recipes() {
    std::vector<Recipe> r = {
        {"pistol_shot", Family::Weapon, 0.9f, pistol_shot, false},
        {"rifle_shot", Family::Weapon, 0.9f, rifle_shot, false},
        {"uzi_shot", Family::Weapon, 0.85f, uzi_shot, false},
        {"shotgun_shot", Family::Weapon, 0.95f, shotgun_shot, false},
        {"sniper_shot", Family::Weapon, 0.95f, sniper_shot, false},
        {"rocket_shot", Family::Weapon, 0.9f, rocket_shot, false},
        {"grenade_throw", Family::Weapon, 0.7f, grenade_throw, false},
        {"dry_fire", Family::Handling, 0.6f, dry_fire, false},
        {"magazine_out", Family::Handling, 0.6f, magazine_out, false},
        {"magazine_in", Family::Handling, 0.7f, magazine_in, false},
        {"reload_end", Family::Handling, 0.7f, reload_end, false},
        {"weapon_draw", Family::Handling, 0.6f, weapon_draw, false},
        {"explosion", Family::World, 0.95f, explosion, false},
        {"head_shot", Family::Impact, 0.8f, head_shot, false},
        {"door", Family::World, 0.75f, door, false},
        {"prop_break", Family::World, 0.8f, prop_break, false},
        {"grenade_bounce", Family::World, 0.7f, grenade_bounce, false},
        {"ui_click", Family::Interface, 0.5f, ui_click, false},
        {"impact_flesh", Family::Impact, 0.8f, impact_flesh, false},
        {"menu_music", Family::Music, 0.6f, menu_music, true},
        {"music_streets", Family::Music, 0.6f, music_streets, true},
        {"music_hospital", Family::Music, 0.6f, music_hospital, true},
        {"music_industrial", Family::Music, 0.6f, music_industrial, true},
        {"music_cemetery", Family::Music, 0.6f, music_cemetery, true},
        {"ambience_streets", Family::Ambience, 0.6f, ambience_streets, true},
        {"ambience_hospital", Family::Ambience, 0.6f, ambience_hospital, true},
        {"ambience_industrial", Family::Ambience, 0.6f, ambience_industrial, true},
        {"ambience_cemetery", Family::Ambience, 0.6f, ambience_cemetery, true},
        {"horde_distant", Family::Ambience, 0.35f, horde_distant, true},
        {"fire_crackle", Family::Ambience, 0.5f, fire_crackle, true},
    };
    for (int v = 0; v < 2; ++v) {
        const std::string n = std::to_string(v + 1);
        r.push_back(
            {"impact_metal_" + n, Family::Impact, 0.75f, [v](Rng& g) { return impact_metal(g, v); }, false});
        r.push_back(
            {"impact_wood_" + n, Family::Impact, 0.75f, [v](Rng& g) { return impact_wood(g, v); }, false});
        r.push_back({"impact_concrete_" + n, Family::Impact, 0.7f,
                     [v](Rng& g) { return impact_concrete(g, v); }, false});
    }
    for (int v = 0; v < 4; ++v)
        r.push_back({"footstep_" + std::to_string(v + 1), Family::Step, 0.5f,
                     [v](Rng& g) { return footstep(g, v); }, false});
    for (size_t k = 0; k < kZombieKinds.size(); ++k) {
        const std::string n = "zombie" + std::to_string(k + 1);
        const ZombieKind& kind = kZombieKinds[k];
        r.push_back(
            {n + "_groan", Family::Zombie, 0.8f, [&kind](Rng& g) { return zombie_groan(g, kind); }, true});
        r.push_back({n + "_attack", Family::Zombie, 0.85f, [&kind](Rng& g) { return zombie_attack(g, kind); },
                     false});
        r.push_back(
            {n + "_death", Family::Zombie, 0.85f, [&kind](Rng& g) { return zombie_death(g, kind); }, false});
    }
    return r;
}

// Removes any offset, fades the ends of a one-shot against clicks (a loop keeps its
// ends: they meet each other), and scales to the peak, or to `loudness_db` (RMS) where
// that is lower.
inline horda::WavData finish(Buffer b, float peak, bool loops, float loudness_db = 0) {
    double mean = 0;
    for (float x : b) mean += x;
    mean /= b.empty() ? 1 : double(b.size());
    for (float& x : b) x -= static_cast<float>(mean);
    if (!loops) {
        const size_t fade = std::min(b.size() / 4, size_t(0.008f * kRate));
        for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= float(i) / float(fade);
    }
    float max = 0;
    for (float x : b) max = std::max(max, std::abs(x));
    float gain = max > 0 ? peak / max : 0.0f;
    if (loudness_db < 0 && max > 0) {
        double sum = 0;
        for (float x : b) sum += double(x) * x;
        const float rms = static_cast<float>(std::sqrt(sum / double(b.size())));
        if (rms > 0) gain = std::min(gain, std::pow(10.0f, loudness_db / 20.0f) / rms);
    }
    horda::WavData wav;
    wav.sample_rate = kRate;
    wav.channels = 1;
    wav.samples.reserve(b.size());
    for (float x : b)
        wav.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(x * gain, -1.0f, 1.0f) * 32767)));
    return wav;
}

// The sound of recipe `index` of recipes(), from its own fixed seed.
inline horda::WavData render(const Recipe& recipe, size_t index) {
    Rng rng(0x5EED0001u + static_cast<uint32_t>(index));
    return finish(recipe.make(rng), recipe.peak, recipe.loops, target_loudness_db(recipe.family));
}

}  // namespace synth
