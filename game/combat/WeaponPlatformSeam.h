#pragma once
// SEAM (temporary). The audio, animation, particle and camera layers are not wired into
// the weapon yet. The weapon code reaches them only through these calls, so that each one
// becomes a single call on the real component when it lands, and this file goes away.
// Until then the calls are recorded per scene object, which is what the tests read.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace horda {

class SceneObject;

class WeaponPlatformSeam {
public:
    // What was asked of one scene object.
    struct Record {
        std::vector<std::string> one_shots;    // audio clips played once on its audio source
        std::vector<std::string> cross_fades;  // animation states entered by cross-fade
        int particle_restarts = 0;             // stop + play from the start
        std::optional<float> field_of_view;    // camera field of view, once set
    };

    static void play_one_shot(SceneObject& source_owner, const std::string& clip);
    static void cross_fade(SceneObject& animator_owner, const std::string& state, float fixed_seconds);
    static void restart_particles(SceneObject& effect);
    static float field_of_view(const SceneObject& camera);
    static void set_field_of_view(SceneObject& camera, float degrees);

    // Tests: what was recorded for an object (an empty record when nothing was).
    static Record record(const SceneObject& obj);
    static void clear();
};

}  // namespace horda
