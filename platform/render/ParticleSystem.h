#pragma once
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ParticlePresets.h"

namespace horda {

class Registry;

enum class ParticleLooping { Preset, Once, Loop };

template <>
struct EnumNames<ParticleLooping> {
    static constexpr std::pair<ParticleLooping, const char*> values[] = {{ParticleLooping::Preset, "preset"},
                                                                         {ParticleLooping::Once, "once"},
                                                                         {ParticleLooping::Loop, "loop"}};
};

// A particle effect: camera-facing billboards emitted from the object along its +Z
// and simulated on the CPU in world space and game time (they freeze when the game
// time scale is 0). The quality preset scales how many are emitted.
//
// Level data keys (defaults): "preset" "sparks" (muzzle_flash, blood, sparks, fire,
//   smoke, explosion, dust), "play_on_start" true, "looping" "preset" (preset, once, loop),
//   "scale" 1 (sizes and speeds), "rate_scale" 1 (how many), "color" white (tint),
//   "max_particles" 1000.
// Operations: "play", "stop", "restart", "clear".
class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position, velocity;
        float age, life, rotation;
    };

    static void register_type(Registry& r);
    void on_enable() override;
    void on_disable() override;

    ParticlePreset preset = ParticlePreset::Sparks;
    bool play_on_start = true;
    ParticleLooping looping = ParticleLooping::Preset;
    float scale = 1;
    float rate_scale = 1;
    Color color;
    int max_particles = 1000;

    // Starts emitting from the start of the effect; does nothing while emitting.
    void play();
    // Stops emitting; live particles run out.
    void stop();
    // Clears live particles and plays from the start.
    void restart();
    void clear() { particles_.clear(); }

    bool is_emitting() const { return emitting_; }
    // Emitting or with live particles.
    bool is_alive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleParams& params() const { return particle_preset(preset); }
    bool loops() const;
    float size_of(const Particle& p) const;
    Color color_of(const Particle& p) const;

    // Advances the simulation by `dt` seconds (every frame by game time).
    void simulate(float dt);

    void on_start() override;
    void on_update() override;

private:
    void emit(int count);
    int burst_count() const;      // the preset's burst times rate_scale and the quality's scale
    float quality_scale() const;  // the player's quality preset (RenderSystem::particle_scale)
    float random(float lo, float hi);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0;  // in the current cycle
    float to_emit_ = 0;  // fractional particles owed by the rate
    std::minstd_rand rng_;
};

}  // namespace horda
