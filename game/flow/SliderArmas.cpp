#include "game/flow/SliderArmas.h"

using namespace horda;

namespace {
void set_shown(const std::vector<Ref<SceneObject>>& list, int i, bool shown) {
    if (i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<size_t>(i)])
        list[static_cast<size_t>(i)]->set_active(shown);
}
}  // namespace

void SliderArmas::mostrar_solo(int i) {
    for (int k = 0; k < static_cast<int>(armas.size()); ++k) {
        set_shown(armas, k, false);
        set_shown(carateristicas, k, false);
    }
    set_shown(armas, i, true);
    set_shown(carateristicas, i, true);
}

void SliderArmas::CargarImagen() {
    NumeroActual = 0;
    if (armas.empty()) return;
    mostrar_solo(NumeroActual);
}

void SliderArmas::Siguiente() {
    const int n = static_cast<int>(armas.size());
    if (n == 0) return;
    if (NumeroActual + 1 == n) {
        CargarImagen();
        return;
    }
    NumeroActual = NumeroActual + 1;
    mostrar_solo(NumeroActual);
    numeroguardado = NumeroActual;
    if (NumeroActual + 1 == n) NumeroActual = -1;
}

void SliderArmas::Anterior() {
    if (armas.empty()) return;
    int n = NumeroActual;
    if (n == 0) {
        n = static_cast<int>(armas.size());
        NumeroActual = n;
    }
    if (n == -1) {
        n = numeroguardado;
        NumeroActual = n;
    }
    NumeroActual = n - 1;
    mostrar_solo(NumeroActual);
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
