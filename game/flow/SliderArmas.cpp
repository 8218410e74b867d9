/*
 * Shows one weapon picture with its matching panel and hides the others. The step functions in
 * carrusel update NumeroActual and numeroguardado and return the index that mostrar_solo then
 * displays.
 */
#include "game/flow/SliderArmas.h"

#include "game/menus/Carrusel.h"

using namespace horda;

namespace {
void set_shown(const std::vector<Ref<SceneObject>>& list, int i, bool shown) {
    if (i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<size_t>(i)])
        list[static_cast<size_t>(i)]->set_active(shown);
}
}  // namespace

// The loop runs over armas, so panels with a higher index are not hidden.
void SliderArmas::mostrar_solo(int i) {
    for (int k = 0; k < static_cast<int>(armas.size()); ++k) {
        set_shown(armas, k, false);
        set_shown(carateristicas, k, false);
    }
    set_shown(armas, i, true);
    set_shown(carateristicas, i, true);
}

void SliderArmas::CargarImagen() {
    // Overwrites any value loaded from level data, since on_start calls this.
    NumeroActual = 0;
    if (armas.empty()) return;
    mostrar_solo(NumeroActual);
}

void SliderArmas::Siguiente() {
    if (armas.empty()) return;
    // With three pictures, stepping from 1 shows 2 and stores -1 and 2; the next step shows 0,
    // while a step back shows 1.
    mostrar_solo(carrusel::siguiente(NumeroActual, numeroguardado, static_cast<int>(armas.size())));
}

void SliderArmas::Anterior() {
    if (armas.empty()) return;
    mostrar_solo(carrusel::anterior(NumeroActual, numeroguardado, static_cast<int>(armas.size())));
}

void SliderArmas::register_type(Registry& r) {
    r.component<SliderArmas>("SliderArmas")
        .field("imagenes", &SliderArmas::imagenes)
        .field("NumeroActual", &SliderArmas::NumeroActual)
        .field("numeroguardado", &SliderArmas::numeroguardado)
        .field("visor", &SliderArmas::visor)
        .field("armas", &SliderArmas::armas)
        .field("carateristicas", &SliderArmas::carateristicas)
        .op("CargarImagen", &SliderArmas::CargarImagen)
        .op("Anterior", &SliderArmas::Anterior)
        .op("Siguiente", &SliderArmas::Siguiente);
}
