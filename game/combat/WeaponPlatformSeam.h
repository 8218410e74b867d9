#pragma once
// SEAM (temporary). The audio, animation, particle, camera and physics layers are not in
// the tree yet. The weapon code reaches them only through these calls, so that each one
// becomes a single call on the real component when it lands, and this file goes away.
// Until then the calls are recorded per scene object, which is what the tests read.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace horda {

class SceneObject;
class World;

class WeaponPlatformSeam {
public:
    // What was asked of one scene object.
    struct Record {
        std::vector<std::string> one_shots;    // audio clips played once on its audio source
        std::vector<std::string> cross_fades;  // animation states entered by cross-fade
        int particle_restarts = 0;             // stop + play from the start
        std::optional<float> field_of_view;    // camera field of view, once set
        std::optional<Vec3> velocity;          // rigid-body velocity, once set
    };
    // The closest collider along a ray.
    struct RayHit {
        SceneObject* collider_object = nullptr;  // the object carrying the hit collider
        SceneObject* body_object = nullptr;      // the object owning its rigid body, or null
        Vec3 point{0};
        Vec3 normal{0};
        float distance = 0;
    };

    static void play_one_shot(SceneObject& source_owner, const std::string& clip);
    static void cross_fade(SceneObject& animator_owner, const std::string& state, float fixed_seconds);
    static void restart_particles(SceneObject& effect);
    static float field_of_view(const SceneObject& camera);
    static void set_field_of_view(SceneObject& camera, float degrees);
    static void set_velocity(SceneObject& body_owner, const Vec3& velocity);
    // Closest hit along the ray, no length limit.
    static std::optional<RayHit> raycast(World& world, const Vec3& origin, const Vec3& direction);

    // Tests: what was recorded for an object (an empty record when nothing was).
    static Record record(const SceneObject& obj);
    // Tests stand in for the physics layer's ray cast with this.
    using RayProvider = std::optional<RayHit> (*)(World&, const Vec3&, const Vec3&);
    static void set_ray_provider(RayProvider provider);
    static void clear();
};

}  // namespace horda
