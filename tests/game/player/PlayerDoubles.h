#pragma once
// Stand-ins for partners of the player logic that are built on other branches (the
// zombie spawner and zombie logic) and for the platform's world text and camera.
// Each is registered under its real type name only while no real type of that name
// is registered, so the real classes win as soon as they are linked in.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace horda::test {

struct EnemigosGeneradorDoble : Component { int Total = 8; };
struct LogicaEnemigosDoble : Component { int CantidadMuertes = 0; };
struct CameraDoble : Component {};
// The floating-text template's world text.
struct WorldTextDoble : Component { std::string text; };

// Registers the stand-ins whose names are still free.
void register_player_doubles();

}  // namespace horda::test
