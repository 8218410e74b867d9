/*
 * Shortens text for log lines; JSON values are dumped to text first.
 */
#include "game/settings/AvisoAjustes.h"

#include <nlohmann/json.hpp>

namespace aviso_ajustes {

std::string recortar(const std::string& texto) {
    if (texto.size() <= kMaxCita) return texto;
    size_t fin = kMaxCita;
    while (fin > 0 && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80) --fin;  // a continuation byte
    return texto.substr(0, fin) + "...";
}

std::string recortar(const nlohmann::json& valor) {
    // The `replace` handler substitutes invalid UTF-8, where the default one would throw.
    return recortar(valor.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace aviso_ajustes
