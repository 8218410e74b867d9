#include "game/zombies/EnemigosGenerador.h"

#include <algorithm>

#include "game/flow/Datos.h"
#include "game/player/PrimeraPartida.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"

using namespace horda;

std::vector<Ref<SceneObject>> puntos_de_generacion(SceneObject& spawner) {
    std::vector<Ref<SceneObject>> puntos;
    puntos.reserve(spawner.child_count());
    for (size_t i = 0; i < spawner.child_count(); ++i) puntos.emplace_back(spawner.child(i));
    return puntos;
}

void EnemigosGenerador::on_create() {
    SceneObject* d = world().find("Datos");
    datos = d ? d->get_component<Datos>() : nullptr;
}

void EnemigosGenerador::on_start() {
    if (!Datos::datos) throw ComponentError("no existe el objeto Datos");
    Total = Datos::datos->Cantidad * 4;
    // The template list is checked before any wave, once Total is known: a refused
    // spawner creates no zombie, and its Total still keeps the level from being won
    // at once. The random choice must never name a missing entry.
    if (zombies.size() < kPlantillas)
        throw ComponentError("EnemigosGenerador necesita al menos seis plantillas de zombi en 'zombies'");
    for (size_t i = 0; i < kPlantillas; ++i)
        if (!zombies[i])
            throw ComponentError("EnemigosGenerador: falta la plantilla de zombi " + std::to_string(i));
    puntosDeGeneracion = puntos_de_generacion(object());
    // The crowd holds the whole horde: every wave fills every point until Total is reached.
    int puntos = 0;
    for (const auto& punto : puntosDeGeneracion) puntos += punto ? 1 : 0;
    const long long faltan = static_cast<long long>(Total) - cantidadZombies;
    if (puntos > 0 && faltan > 0)
        NavAgent::reserve_crowd(
            world(), static_cast<int>(std::min<long long>((faltan + puntos - 1) / puntos * puntos, 1 << 30)));
    start_routine(ZombieGeneracion());
}

Routine EnemigosGenerador::ZombieGeneracion() {
    for (;;) {
        if (cantidadZombies >= Total) co_return;
        for (const auto& punto : puntosDeGeneracion) {
            if (!punto) continue;
            const int k = world().random().range_int(0, kPlantillas);
            world().instantiate(zombies[static_cast<size_t>(k)], punto->position(), punto->rotation());
            cantidadZombies += 1;
        }
        // The first-play overlay holds the level: the next wave's wait starts when it goes.
        while (PrimeraPartida::retiene(world())) co_await next_frame();
        co_await wait_seconds(tiempoDeGeneracion);
    }
}

void EnemigosGenerador::register_type(Registry& r) {
    r.component<EnemigosGenerador>("EnemigosGenerador")
        .field("zombies", &EnemigosGenerador::zombies)
        .field("puntosDeGeneracion", &EnemigosGenerador::puntosDeGeneracion)
        .field("tiempoDeGeneracion", &EnemigosGenerador::tiempoDeGeneracion)
        .field("Total", &EnemigosGenerador::Total)
        .field("cantidadZombies", &EnemigosGenerador::cantidadZombies)
        .field("total2", &EnemigosGenerador::total2);
}
