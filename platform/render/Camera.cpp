/*
 * Turns the pose of the camera's object and three tunable numbers into the matrices for drawing
 * and the ray for a screen point. Nothing is cached, so a changed pose or fov counts from the next
 * call. projection() and direction_through() clamp fov alike, which keeps rays in line with the
 * picture.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace horda {

void Camera::register_type(Registry& r) {
    r.component<Camera>("Camera")
        .field("fov", &Camera::fov)
        .field("near", &Camera::near_plane)
        .field("far", &Camera::far_plane);
}

Mat4 Camera::view() const {
    // The object's scale does not distort the view.
    const Mat4 eye = glm::translate(Mat4(1), object().position()) * glm::mat4_cast(object().rotation());
    return glm::inverse(eye);
}

Mat4 Camera::projection(float aspect) const {
    const float f = std::clamp(fov, 1.0f, 179.0f);
    const float n = std::max(near_plane, 0.001f);
    // Far stays beyond near, since equal planes would make the perspective matrix divide by zero.
    const float far = std::max(far_plane, n * 1.01f);
    return glm::perspective(glm::radians(f), std::max(aspect, 0.01f), n, far);
}

Vec3 Camera::direction_through(Vec2 screen, int width, int height) const {
    const float w = static_cast<float>(std::max(width, 1));
    const float h = static_cast<float>(std::max(height, 1));
    // At fov 90 half is 1, so on an 800x600 screen the point (800, 300) gives local (1.33, 0, 1).
    const float half = std::tan(glm::radians(std::clamp(fov, 1.0f, 179.0f)) * 0.5f);
    // The view looks along the object's +Z with +X right and +Y up.
    const Vec3 local((screen.x / w * 2 - 1) * half * (w / h), (screen.y / h * 2 - 1) * half, 1);
    return glm::normalize(object().rotation() * local);
}

}  // namespace horda
