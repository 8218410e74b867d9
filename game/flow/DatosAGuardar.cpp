/*
 * Builds the progress record from its four values; the list arrives by value and is moved in.
 */
#include "game/flow/DatosAGuardar.h"

#include <utility>

DatosAGuardar::DatosAGuardar(int32_t nivelesDesbloqueados_, int32_t monedas_,
                             std::optional<std::vector<int32_t>> codigos, int32_t contador_)
    : nivelesDesbloqueados(nivelesDesbloqueados_),
      monedas(monedas_),
      ArmasCompradas(std::move(codigos)),
      contadorArma(contador_) {}
