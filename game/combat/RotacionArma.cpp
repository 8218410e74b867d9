/*
 * Turns the object a little each frame, scaled by frame time: a 0.02 s frame adds 0.6 degrees.
 */
#include "game/combat/RotacionArma.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

using namespace horda;

void RotacionArma::on_update() {
    object().rotate(Vec3(0, kGradosPorSegundo * time().delta(), 0), Space::Self);
}

void RotacionArma::register_type(Registry& r) { r.component<RotacionArma>("RotacionArma"); }
