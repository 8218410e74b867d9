#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda
class Datos;

// The level's zombie spawner: its direct children are the spawn points; every wave
// puts one zombie, a random one of the first six templates, on each point, until at
// least Total = 4 × Datos.Cantidad zombies exist. Total is the number of kills that
// wins the level. At set-up it makes room in the level's crowd for every zombie it will
// create. While the first-play overlay holds the level (PrimeraPartida), the wait for the
// next wave has not begun.
//
// Level data:
//   zombies            list of templates  (at least six)  the templates to choose from
//   tiempoDeGeneracion float              5               seconds of game time between waves
//   cantidadZombies    int                0               zombies created so far
class EnemigosGenerador : public horda::Component {
public:
    static constexpr int kPlantillas = 6;

    std::vector<horda::Prefab> zombies;
    std::vector<horda::Ref<horda::SceneObject>> puntosDeGeneracion;
    float tiempoDeGeneracion = 5;
    int Total = 0;
    int cantidadZombies = 0;
    horda::Ref<Datos> datos;
    int total2 = 0;

    void on_create() override;
    void on_start() override;

    horda::Routine ZombieGeneracion();

    static void register_type(horda::Registry& r);
};

// Spawn points of a spawner: its direct children, in child order.
std::vector<horda::Ref<horda::SceneObject>> puntos_de_generacion(horda::SceneObject& spawner);
