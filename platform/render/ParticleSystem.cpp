/*
 * Emits, moves and ages the particles of one effect on the CPU. on_start seeds the random stream
 * and may call play; after that on_update passes the game's frame time to simulate, which moves
 * the live particles, drops the expired ones and then emits new ones. RenderSystem reads the
 * particles while building a frame and asks size_of and color_of for their look, so neither is
 * stored per particle.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace horda {

namespace {
// Each effect gets its own stream, so effects never disturb the game's random numbers.
unsigned next_seed() {
    // Shared by all effects, so a stream depends on the order in which they start. Unsigned
    // overflow wraps by definition, and the multiplier spreads neighbouring counts far apart.
    static unsigned seed = 1;
    return seed++ * 2654435761u;
}

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleSystem::register_type(Registry& r) {
    r.component<ParticleSystem>("ParticleSystem")
        .field("preset", &ParticleSystem::preset)
        .field("play_on_start", &ParticleSystem::play_on_start)
        .field("looping", &ParticleSystem::looping)
        .field("scale", &ParticleSystem::scale)
        .field("rate_scale", &ParticleSystem::rate_scale)
        .field("color", &ParticleSystem::color)
        .field("max_particles", &ParticleSystem::max_particles)
        .op("play", &ParticleSystem::play)
        .op("stop", &ParticleSystem::stop)
        .op("restart", &ParticleSystem::restart)
        .op("clear", &ParticleSystem::clear);
}

bool ParticleSystem::loops() const {
    return looping == ParticleLooping::Preset ? params().loop : looping == ParticleLooping::Loop;
}

void ParticleSystem::on_start() {
    // Seeding comes first because play may emit a burst at once, which draws from this stream.
    rng_.seed(next_seed());
    if (play_on_start) play();
}

void ParticleSystem::on_update() { simulate(time().delta()); }

void ParticleSystem::play() {
    if (emitting_) return;
    emitting_ = true;
    elapsed_ = 0;
    // A stream without a burst shows its first particle at once.
    to_emit_ = (params().burst == 0 && params().rate > 0) ? 1.0f : 0.0f;
    emit(burst_count());
}

float ParticleSystem::quality_scale() const {
    const RenderSystem* render = world().system<RenderSystem>();
    return render ? render->particle_scale() : 1.0f;
}

int ParticleSystem::burst_count() const {
    // Never more than fit: a huge rate scale would overflow the count.
    const float n = std::round(static_cast<float>(params().burst) * rate_scale * quality_scale());
    // A burst of 16 at rate scale 1 and quality 0.4 gives 6.4, rounded to 6. The limit is applied
    // while the number is still a float, before the cast.
    return static_cast<int>(std::min(n, static_cast<float>(max_particles)));
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::restart() {
    particles_.clear();
    // play does nothing while emitting, so the flag must drop first.
    emitting_ = false;
    play();
}

float ParticleSystem::random(float lo, float hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<float>(0, 1)(rng_);
}

// Adds up to count particles at the object's present place and drops those beyond max_particles.
// Position and direction are fixed here in world space, so live particles don't follow the object
// when it moves.
void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    const ParticleParams& p = params();
    const Vec3 origin = object().position();
    const Quat rot = object().rotation();
    const float spread = glm::radians(std::clamp(p.spread, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
        // A direction in the cone about +Z, uniform over the cone's cap.
        const float cos_t = random(std::cos(spread), 1);
        // Rounding could make the difference slightly negative, and its square root would be NaN.
        const float sin_t = std::sqrt(std::max(0.0f, 1 - cos_t * cos_t));
        const float phi = random(0, 6.2831853f);
        const Vec3 dir = rot * Vec3(sin_t * std::cos(phi), sin_t * std::sin(phi), cos_t);
        Particle q;
        q.position = origin;
        q.velocity = dir * random(p.speed_min, p.speed_max) * scale;
        q.age = 0;
        q.life = random(p.life_min, p.life_max);
        q.rotation = random(0, 360);
        particles_.push_back(q);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    const ParticleParams& p = params();
    for (Particle& q : particles_) {
        q.age += dt;
        q.velocity.y += (p.buoyancy - p.gravity) * scale * dt;
        // The floor at 0 stops a long step from reversing the motion: drag 3 over 0.5 s would give
        // a factor of -0.5.
        if (p.drag > 0) q.velocity *= std::max(0.0f, 1 - p.drag * dt);
        q.position += q.velocity * dt;
    }
    // Expired particles go before new ones are emitted, which frees their room under
    // max_particles. It also keeps age below life for those that remain, so the blends in size_of
    // and color_of stay within their ends.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& q) { return q.age >= q.life; }),
                     particles_.end());
    if (!emitting_) return;
    elapsed_ += dt;
    // Only the part of the step inside the duration emits. With a duration of 0.1, a step from
    // 0.08 to 0.12 counts 0.02 s.
    const float emit_time = std::min(elapsed_, p.duration) - std::min(elapsed_ - dt, p.duration);
    // What owes more than fits is dropped (as emit would), so the count stays an int.
    to_emit_ = std::min(to_emit_ + p.rate * rate_scale * quality_scale() * std::max(emit_time, 0.0f),
                        static_cast<float>(std::max(max_particles, 0)) + 1.0f);
    // The whole part is emitted and the fraction carried over. A rate of 40 in steps of 1/60 s
    // owes 0.67 each: none at first, then one with 0.33 kept.
    const int n = static_cast<int>(to_emit_);
    to_emit_ -= static_cast<float>(n);
    emit(n);
    if (elapsed_ >= p.duration) {
        if (loops()) {
            // Subtracting instead of zeroing carries the overshoot into the next cycle, so the
            // loop keeps its period.
            elapsed_ -= p.duration;
            emit(burst_count());
        } else {
            emitting_ = false;
        }
    }
}

float ParticleSystem::size_of(const Particle& q) const {
    const ParticleParams& p = params();
    return (p.size_start + (p.size_end - p.size_start) * (q.age / q.life)) * scale;
}

Color ParticleSystem::color_of(const Particle& q) const {
    const Color c = mix(params().color_start, params().color_end, q.age / q.life);
    // The tint multiplies alpha too, so a half transparent color thins the whole effect.
    return {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
}

void ParticleSystem::on_enable() { RenderSystem::track(*this, true); }
void ParticleSystem::on_disable() { RenderSystem::track(*this, false); }

}  // namespace horda
