#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace horda {
class World;
}

// The cross-scene carrier on the scene object "Datos": the first one of the run survives
// every scene load; a later copy removes its whole object when it is created.
// Level data: Episodio [0], Cantidad [0], moned [0], cantidades [] (the zombie quantity of
// each episode as the menu's episode buttons pass it, entry e-1 for episode e: NEXT LEVEL
// plays the episode after a win with the quantity its button shows; an episode past the
// list keeps the quantity played).
class Datos : public horda::Component {
public:
    int Episodio = 0;
    int Cantidad = 0;
    int moned = 0;
    std::vector<int> cantidades;
    static horda::Ref<Datos> datos;

    // The carrier found by the name "Datos". A copy that is about to remove itself may
    // still exist in a freshly loaded scene: the surviving carrier is returned instead.
    static Datos* find_carrier(horda::World& world);

    void on_create() override;
    void RecibirMonedas(int mone) { moned = mone; }
    void elegirEpisodio(int episodio) { Episodio = episodio; }
    void ElegirCantidar(int cantidad) { Cantidad = cantidad; }
    // Episodio = `episodio`, and Cantidad its quantity when `cantidades` lists one.
    void pasar_a_episodio(int episodio);

    static void register_type(horda::Registry& r);
};
