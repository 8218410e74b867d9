#pragma once
// Stand-ins for the partners of the player logic that are built on other branches
// (game controller, carrier, advert, spawner, weapon, zombie) and for the platform's
// world text, audio source and camera. Each is registered under its real type
// name only while no real type of that name is registered, so the real classes win
// as soon as they are linked in.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace horda::test {

struct ControlJuegoDoble : Component {
    int pagado = 0;
    std::vector<std::string> llamadas;
    void SumarMonedas(int n) { pagado += n; llamadas.push_back("SumarMonedas " + std::to_string(n)); }
    void DesbloquearNivel() { llamadas.push_back("DesbloquearNivel"); }
    void VolverAlMenu() { llamadas.push_back("VolverAlMenu"); }
};
struct DatosDoble : Component { int moned = 77; };
struct AnuncioDoble : Component {
    int mostrados = 0;
    void MostrarVideoNormal() { ++mostrados; }
};
struct EnemigosGeneradorDoble : Component { int Total = 8; };
struct LogicaArmaDoble : Component { int balasEnCartucho = 12, balasRestantes = 48; };
struct LogicaEnemigosDoble : Component { int CantidadMuertes = 0; };
struct CameraDoble : Component {};
struct LabelDoble : Component { std::string text; };
struct AudioDoble : Component { float volume = 1; };

// Registers the stand-ins whose names are still free.
void register_player_doubles();

}  // namespace horda::test
