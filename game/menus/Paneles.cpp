/*
 * Keeps one page of a list visible. Every change goes through mostrar_solo, which hides all pages
 * before showing one, while the carousel functions choose the index from the current number, the
 * saved number and the page count.
 */
#include "game/menus/Paneles.h"

#include "game/menus/Carrusel.h"

using namespace horda;

void Paneles::mostrar_solo(int i) {
    for (const auto& p : niveles)
        if (p) p->set_active(false);
    // An index out of range, such as -1, leaves every page hidden.
    if (i >= 0 && i < static_cast<int>(niveles.size()) && niveles[static_cast<size_t>(i)])
        niveles[static_cast<size_t>(i)]->set_active(true);
}

void Paneles::CargarImagen() {
    NumeroActual = 0;
    if (niveles.empty()) return;
    mostrar_solo(0);
}

void Paneles::Siguiente() {
    // Returns before a page count of zero reaches the carousel.
    if (niveles.empty()) return;
    mostrar_solo(carrusel::siguiente(NumeroActual, numeroguardado, static_cast<int>(niveles.size())));
}

void Paneles::Anterior() {
    if (niveles.empty()) return;
    mostrar_solo(carrusel::anterior(NumeroActual, numeroguardado, static_cast<int>(niveles.size())));
}

void Paneles::register_type(Registry& r) {
    r.component<Paneles>("Paneles")
        .field("NumeroActual", &Paneles::NumeroActual)
        .field("niveles", &Paneles::niveles)
        .op("CargarImagen", &Paneles::CargarImagen)
        .op("Siguiente", &Paneles::Siguiente)
        .op("Anterior", &Paneles::Anterior);
}
