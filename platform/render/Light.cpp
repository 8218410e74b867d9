#include "platform/render/Light.h"

#include "platform/core/Registry.h"

namespace horda {

void Light::register_type(Registry& r) {
    r.component<Light>("Light")
        .field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spot_angle", &Light::spot_angle);
}

}  // namespace horda
