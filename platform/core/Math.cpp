/*
 * Converts, builds and blends rotations in degrees on top of glm's radian functions, with matching
 * helpers for vectors and plain numbers. quat_from_euler and euler_from_quat share one order, yaw
 * * pitch * roll, so a change to one must be mirrored in the other. Inputs without a direction or
 * distance are handled before a division could produce NaN.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace horda {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;
}

Quat quat_identity() { return Quat(1, 0, 0, 0); }

Quat quat_from_euler(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * kDeg, kRight);
    const Quat qy = glm::angleAxis(d.y * kDeg, kUp);
    const Quat qz = glm::angleAxis(d.z * kDeg, kForward);
    return qy * qx * qz;
}

float wrap_angle_360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in float, which must
    // become 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 euler_from_quat(const Quat& q) {
    // R = Ry * Rx * Rz; m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto r = [&](int row, int col) { return m[col][row]; };
    // In this rotation order row 1, column 2 holds -sin(pitch). Rounding can push it just past 1,
    // where asin would return NaN.
    const float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
    float x, y, z;
    x = std::asin(sx);
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        // Near a pitch of 90 or -90, yaw and roll turn about the same axis and only their
        // combination can be recovered. Roll becomes 0 and yaw takes it all: (90, 30, 10) comes
        // back as (90, 20, 0).
        z = 0;
        y = std::atan2(-r(2, 0), r(0, 0));
    }
    return {wrap_angle_360(x / kDeg), wrap_angle_360(y / kDeg), wrap_angle_360(z / kDeg)};
}

Quat quat_look_rotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return quat_identity();
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Here up is zero or parallel to f, so another hint is needed; kRight serves when f is
        // itself nearly vertical.
        r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kRight, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float quat_angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the abs.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) / kDeg;
}

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees) {
    const float angle = quat_angle(from, to);
    if (angle <= 1e-5f) return to;
    return glm::slerp(from, to, std::min(1.0f, max_degrees / angle));
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

Vec3 move_towards(const Vec3& from, const Vec3& to, float max_delta) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    if (len <= max_delta || len < 1e-9f) return to;
    return from + d / len * max_delta;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float delta_angle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    // fmod leaves d between -360 and 360, so one turn is enough: from 350 to 10 gives -340, then
    // 20.
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace horda
