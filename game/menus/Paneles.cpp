#include "game/menus/Paneles.h"

using namespace horda;

void Paneles::mostrar_solo(int i) {
    for (const auto& p : niveles)
        if (p) p->set_active(false);
    if (i >= 0 && i < static_cast<int>(niveles.size()) && niveles[static_cast<size_t>(i)])
        niveles[static_cast<size_t>(i)]->set_active(true);
}

void Paneles::CargarImagen() {
    NumeroActual = 0;
    if (niveles.empty()) return;
    mostrar_solo(0);
}

void Paneles::Siguiente() {
    const int n = static_cast<int>(niveles.size());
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

void Paneles::Anterior() {
    if (niveles.empty()) return;
    if (NumeroActual == 0) NumeroActual = static_cast<int>(niveles.size());
    if (NumeroActual == -1) NumeroActual = numeroguardado;
    NumeroActual = NumeroActual - 1;
    mostrar_solo(NumeroActual);
}

void Paneles::register_type(Registry& r) {
    r.component<Paneles>("Paneles")
        .field("NumeroActual", &Paneles::NumeroActual)
        .field("niveles", &Paneles::niveles)
        .op("CargarImagen", &Paneles::CargarImagen)
        .op("Siguiente", &Paneles::Siguiente)
        .op("Anterior", &Paneles::Anterior);
}
