#pragma once
// Texts of the settings file quoted in log lines, cut short: a refused value or key is
// shown by its first kMaxCita bytes (then "..."), however long or deep it is in the file.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace aviso_ajustes {

inline constexpr size_t kMaxCita = 80;

// `texto` cut to kMaxCita bytes (never inside a UTF-8 sequence), "..." marking the cut.
std::string recortar(const std::string& texto);
// The value as JSON text, cut the same way.
std::string recortar(const nlohmann::json& valor);

}  // namespace aviso_ajustes
