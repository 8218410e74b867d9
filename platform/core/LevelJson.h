#pragma once
// Reads the JSON text of a scene or template file (`//` and `/* */` comments allowed).
// Anything the JSON reader refuses — bad syntax, a number too large for a double
// (1e999), bad UTF-8, nesting deeper than kMaxLevelJsonDepth — becomes a LoadError
// naming the file, the line and column, and the object path and key the reader had
// reached ("Nivel1.json: object /Player3: key 'components[2].valor': ...").
#include <string>

#include "platform/core/FieldTraits.h"

namespace horda {

inline constexpr int kMaxLevelJsonDepth = 256;

Json parse_level_json(const std::string& text, const std::string& file);

}  // namespace horda
