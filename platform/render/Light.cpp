/*
 * Registers a light's fields under their level data keys, and has RenderSystem track the light
 * from the moment it is enabled until it is disabled.
 */
#include "platform/render/Light.h"

#include "platform/core/Registry.h"
#include "platform/render/RenderSystem.h"

namespace horda {

void Light::register_type(Registry& r) {
    r.component<Light>("Light")
        .field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spot_angle", &Light::spot_angle);
}

void Light::on_enable() { RenderSystem::track(*this, true); }
void Light::on_disable() { RenderSystem::track(*this, false); }

}  // namespace horda
