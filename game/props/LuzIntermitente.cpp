/*
 * Finds the Light at start, seeds a private random stream and leaves the rest to an endless
 * routine that waits and toggles.
 */
#include "game/props/LuzIntermitente.h"

#include <functional>
#include <string>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"

using namespace horda;

void LuzIntermitente::on_start() {
    luzparpadea = object().get_component<Light>();
    if (!luzparpadea) throw ComponentError("La luz intermitente no tiene componente Light");
    // Seeding must come before the routine starts, because the routine draws its waits from this
    // stream.
    esperas.seed(std::hash<std::string>()(object().path()));
    start_routine(Flashing());
}

Routine LuzIntermitente::Flashing() {
    for (;;) {
        const float espera = esperas.range_float(minEspera, maxEspera);
        co_await wait_seconds(espera);
        // The reference is tested after each wait; if it has become empty, the loop goes on
        // without effect.
        if (Light* luz = luzparpadea.get()) luz->set_enabled(!luz->enabled());
    }
}

void LuzIntermitente::register_type(Registry& r) {
    r.component<LuzIntermitente>("LuzIntermitente")
        .field("minEspera", &LuzIntermitente::minEspera)
        .field("maxEspera", &LuzIntermitente::maxEspera);
}
