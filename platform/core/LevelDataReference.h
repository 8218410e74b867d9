#pragma once
// The level-data reference (docs/level-data-reference.md), written from the registry
// itself so it cannot drift from the code: every registered type, its fields with type,
// range and default (read from a default-made component), its operations with their
// argument, and its static fields. One section per registration group ("platform" as
// the engine's, "game" as the game's), types by name: the same registry gives the same text.
#include <string>

namespace horda {

class Registry;

std::string level_data_reference(const Registry& registry);

}  // namespace horda
