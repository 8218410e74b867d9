#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda

// A simple spawner: one template, one zombie per spawn point (its direct children)
// per wave, six waves from a count of 0; it takes no part in the level outcome.
//
// Level data:
//   zombie             template  none  the zombie template
//   tiempoDeGeneracion float     5     seconds of game time between waves
//   cantidadZombies    int       0     wave counter, raised after each wait
class GeneradorDeEnemigos : public horda::Component {
public:
    horda::Prefab zombie;
    std::vector<horda::Ref<horda::SceneObject>> puntosDeGeneracion;
    float tiempoDeGeneracion = 5;
    int zombi = 0;
    int cantidadZombies = 0;

    void on_create() override;
    void on_start() override;

    horda::Routine AparecerEnemigo();

    static void register_type(horda::Registry& r);
};
