#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// A page carousel inside a menu panel: one page visible, wrapping both ways.
// NumeroActual is -1 while the last page is visible after a step forward.
// Level data: NumeroActual [0], niveles [] (the pages). With no pages it does nothing.
class Paneles : public horda::Component {
public:
    int NumeroActual = 0;
    int numeroguardado = 0;
    std::vector<horda::Ref<horda::SceneObject>> niveles;

    void on_start() override { CargarImagen(); }
    void CargarImagen();
    void Siguiente();
    void Anterior();

    static void register_type(horda::Registry& r);

private:
    void mostrar_solo(int i);
};
