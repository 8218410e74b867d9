#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// The shop's weapon carousel: one picture and one characteristics panel visible at a time,
// wrapping in both directions. NumeroActual is -1 while the last weapon is shown after a
// step forward. Level data: imagenes [] (picture names, unused), visor [null] (unused),
// armas [] (pictures), carateristicas [] (panels, same indexing).
// With no pictures the buttons do nothing; a missing panel is skipped.
class SliderArmas : public horda::Component {
public:
    std::vector<std::string> imagenes;
    int NumeroActual = 0;
    int numeroguardado = 0;
    horda::Ref<horda::SceneObject> visor;
    std::vector<horda::Ref<horda::SceneObject>> armas;
    std::vector<horda::Ref<horda::SceneObject>> carateristicas;

    void on_start() override { CargarImagen(); }
    void CargarImagen();
    void Anterior();
    void Siguiente();

    static void register_type(horda::Registry& r);

private:
    void mostrar_solo(int i);
};
