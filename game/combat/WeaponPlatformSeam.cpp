/*
 * Keeps one process-wide map from scene object to what was asked of it, plus one replaceable
 * ray-cast function. Calls that act on an object append to its record or overwrite a value in it,
 * creating the record on first use; the readers only look up. Both pieces of state outlive any
 * world, so they last until clear() is called.
 */
#include "game/combat/WeaponPlatformSeam.h"

#include <map>
#include <utility>

#include "platform/core/SceneObject.h"

namespace horda {

namespace {
using Key = std::pair<uint32_t, uint32_t>;  // handle index and generation
std::map<Key, WeaponPlatformSeam::Record>& records() {
    static std::map<Key, WeaponPlatformSeam::Record> r;
    return r;
}
// Both parts count: the same index with another generation is a different key and starts with an
// empty record.
Key key_of(const SceneObject& o) { return {o.handle_index(), o.handle_generation()}; }
WeaponPlatformSeam::RayProvider& provider() {
    static WeaponPlatformSeam::RayProvider p = nullptr;
    return p;
}
}  // namespace

void WeaponPlatformSeam::play_one_shot(SceneObject& source_owner, const std::string& clip) {
    if (clip.empty()) return;  // no clip set: nothing plays
    records()[key_of(source_owner)].one_shots.push_back(clip);
}

// The state is recorded but the fade time is dropped.
void WeaponPlatformSeam::cross_fade(SceneObject& animator_owner, const std::string& state, float) {
    records()[key_of(animator_owner)].cross_fades.push_back(state);
}

void WeaponPlatformSeam::restart_particles(SceneObject& effect) { ++records()[key_of(effect)].particle_restarts; }

float WeaponPlatformSeam::field_of_view(const SceneObject& camera) {
    auto it = records().find(key_of(camera));
    // Uses find, not operator[], so that reading creates no record. An object with other entries
    // but no field of view set also reads 60.
    return it != records().end() && it->second.field_of_view ? *it->second.field_of_view : 60.0f;
}

void WeaponPlatformSeam::set_field_of_view(SceneObject& camera, float degrees) {
    records()[key_of(camera)].field_of_view = degrees;
}

void WeaponPlatformSeam::set_velocity(SceneObject& body_owner, const Vec3& velocity) {
    records()[key_of(body_owner)].velocity = velocity;
}

std::optional<WeaponPlatformSeam::RayHit> WeaponPlatformSeam::raycast(World& world, const Vec3& origin,
                                                                      const Vec3& direction) {
    // With no provider set, every ray misses.
    return provider() ? provider()(world, origin, direction) : std::nullopt;
}

WeaponPlatformSeam::Record WeaponPlatformSeam::record(const SceneObject& obj) {
    auto it = records().find(key_of(obj));
    return it == records().end() ? Record{} : it->second;
}

void WeaponPlatformSeam::set_ray_provider(RayProvider p) { provider() = p; }

void WeaponPlatformSeam::clear() {
    records().clear();
    provider() = nullptr;
}

}  // namespace horda
