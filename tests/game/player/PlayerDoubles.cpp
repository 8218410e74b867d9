/*
 * Registers plain components under names the registry doesn't know yet. The names are checked at
 * the moment of the call, so the real types have to be registered before it.
 */
#include "tests/game/player/PlayerDoubles.h"

namespace horda::test {

namespace {
bool free_name(const char* name) { return Registry::instance().find(name) == nullptr; }
}  // namespace

void register_player_doubles() {
    Registry& r = Registry::instance();
    // The field is registered under the name Total too, so it can be reached by name.
    if (free_name("EnemigosGenerador"))
        r.component<EnemigosGeneradorDoble>("EnemigosGenerador").field("Total", &EnemigosGeneradorDoble::Total);
    if (free_name("LogicaEnemigos"))
        r.component<LogicaEnemigosDoble>("LogicaEnemigos").field("CantidadMuertes", &LogicaEnemigosDoble::CantidadMuertes);
    if (free_name("Camera")) r.component<CameraDoble>("Camera");
    // Never clashes: the platform's world text has another name.
    r.component<WorldTextDoble>("TestWorldText").field("text", &WorldTextDoble::text);
}

}  // namespace horda::test
