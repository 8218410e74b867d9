#pragma once
// The page arithmetic of the menu's carousels (level pages, shop pictures). `actual` is
// the page shown; after "next" lands on the last page it becomes -1 and `guardado`
// keeps that page, so "previous" steps back from it. "Next" past the last page starts
// over at the first; "previous" from the first goes to the last. Each returns the page
// to show; the caller has checked that there is at least one page.
namespace carrusel {

inline int siguiente(int& actual, int& guardado, int paginas) {
    if (actual + 1 == paginas) {
        actual = 0;
        return 0;
    }
    actual = actual + 1;
    const int mostrar = actual;
    guardado = actual;
    if (actual + 1 == paginas) actual = -1;
    return mostrar;
}

inline int anterior(int& actual, int guardado, int paginas) {
    if (actual == 0) actual = paginas;
    if (actual == -1) actual = guardado;
    actual = actual - 1;
    return actual;
}

}  // namespace carrusel
