#pragma once
// TEMPORARY SEAM until the audio module (platform/audio) is merged: the global
// listener volume. Replaced by the audio module's listener on merge.
namespace horda {
class World;
inline float& seam_listener_volume() {
    static float volume = 1.0f;
    return volume;
}
inline void set_listener_volume(World&, float v) { seam_listener_volume() = v; }
}  // namespace horda
