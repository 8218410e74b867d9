/*
 * Exposes the box's fields to level data, tells RenderSystem when the component is enabled or
 * disabled, and computes the matrix that places the box in the world.
 */
#include "platform/render/DebugBox.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderSystem.h"

namespace horda {

void DebugBox::register_type(Registry& r) {
    r.component<DebugBox>("DebugBox")
        .field("center", &DebugBox::center)
        .field("size", &DebugBox::size)
        .field("color", &DebugBox::color)
        .field("wire", &DebugBox::wire)
        .field("solid", &DebugBox::solid);
}

Mat4 DebugBox::box_to_world() const {
    // Applies right to left: the unit box is scaled, then moved to center, so size does not
    // stretch center itself.
    return object().local_to_world() * glm::translate(Mat4(1), center) * glm::scale(Mat4(1), size);
}

void DebugBox::on_enable() { RenderSystem::track(*this, true); }
void DebugBox::on_disable() { RenderSystem::track(*this, false); }

}  // namespace horda
