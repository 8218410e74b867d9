#pragma once
// World conventions: left-handed, +X right, +Y up, +Z forward, angles in degrees.
// Euler angles (x, y, z) = (pitch, yaw, roll), applied roll first, then pitch, then yaw.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace horda {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

Quat quat_from_euler(const Vec3& degrees);
// Returns angles in [0, 360).
Vec3 euler_from_quat(const Quat& q);
Quat quat_identity();
// Rotation that looks along `forward` with `up` as the up hint.
Quat quat_look_rotation(const Vec3& forward, const Vec3& up = kUp);
// Shortest rotation, in degrees, between two rotations.
float quat_angle(const Quat& a, const Quat& b);
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);
Quat slerp(const Quat& a, const Quat& b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerp(float a, float b, float t);
Vec3 move_towards(const Vec3& from, const Vec3& to, float max_delta);
float clamp01(float v);
// Angle difference in (-180, 180].
float delta_angle(float current, float target);
float wrap_angle_360(float degrees);

}  // namespace horda
