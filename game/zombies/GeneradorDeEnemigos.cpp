/*
 * Spawns waves of one zombie template on the object's children, driven by a single coroutine.
 * on_create() refuses a missing template, then on_start() collects the points and starts the
 * routine, which sleeps between waves and ends by itself.
 */
#include "game/zombies/GeneradorDeEnemigos.h"

#include "game/zombies/EnemigosGenerador.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

using namespace horda;

void GeneradorDeEnemigos::on_create() {
    if (!zombie) throw ComponentError("GeneradorDeEnemigos necesita una plantilla de zombi en 'zombie'");
}

void GeneradorDeEnemigos::on_start() {
    // Replaces whatever list the level data held for this field.
    puntosDeGeneracion = puntos_de_generacion(object());
    start_routine(AparecerEnemigo());
}

Routine GeneradorDeEnemigos::AparecerEnemigo() {
    for (bool primera = true;; primera = false) {
        if (!primera) {
            log(format_int(cantidadZombies));
            cantidadZombies += 1;
        }
        // Counts 0 to 5 each spawn a wave and 6 ends the routine. The first pass skips the
        // increment, so a starting count of 4 gives two waves.
        if (cantidadZombies > 5) co_return;
        for (const auto& punto : puntosDeGeneracion)
            if (punto) world().instantiate(zombie, punto->position(), punto->rotation());
        co_await wait_seconds(tiempoDeGeneracion);
    }
}

void GeneradorDeEnemigos::register_type(Registry& r) {
    r.component<GeneradorDeEnemigos>("GeneradorDeEnemigos")
        .field("zombie", &GeneradorDeEnemigos::zombie)
        .field("puntosDeGeneracion", &GeneradorDeEnemigos::puntosDeGeneracion)
        .field("tiempoDeGeneracion", &GeneradorDeEnemigos::tiempoDeGeneracion)
        .field("zombi", &GeneradorDeEnemigos::zombi)
        .field("cantidadZombies", &GeneradorDeEnemigos::cantidadZombies);
}
