#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// The record written to the progress file: the four values of the progression state,
// in declaration order, which is also their order in the file.
class DatosAGuardar {
public:
    DatosAGuardar() = default;
    DatosAGuardar(int32_t nivelesDesbloqueados_, int32_t monedas_,
                  std::optional<std::vector<int32_t>> codigos, int32_t contador_);

    int32_t nivelesDesbloqueados = 0;
    int32_t monedas = 0;
    // Absent when the list itself is absent (written as a null object).
    std::optional<std::vector<int32_t>> ArmasCompradas;
    int32_t contadorArma = 0;

    bool operator==(const DatosAGuardar&) const = default;
};
