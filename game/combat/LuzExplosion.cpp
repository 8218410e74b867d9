/*
 * Restores full brightness whenever the component is enabled, then takes off a linear share of it
 * each frame until the light is dark and the update idles.
 */
#include "game/combat/LuzExplosion.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"

using namespace horda;

void LuzExplosion::on_enable() {
    if (Light* light = object().get_component<Light>()) light->intensity = intensidad;
}

void LuzExplosion::on_update() {
    Light* light = object().get_component<Light>();
    if (!light || light->intensity <= 0) return;
    // With intensity 6 over 0.6 s, a 0.02 s frame removes 0.2. A duration of zero or less removes
    // everything in one frame.
    const float paso = duracion > 0 ? intensidad / duracion * time().delta() : light->intensity;
    light->intensity = std::max(0.0f, light->intensity - paso);
}

void LuzExplosion::register_type(Registry& r) {
    r.component<LuzExplosion>("LuzExplosion")
        .field("intensidad", &LuzExplosion::intensidad)
        .field("duracion", &LuzExplosion::duracion);
}
