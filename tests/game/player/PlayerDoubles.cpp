#include "tests/game/player/PlayerDoubles.h"

namespace horda::test {

namespace {
bool free_name(const char* name) { return Registry::instance().find(name) == nullptr; }
}  // namespace

void register_player_doubles() {
    Registry& r = Registry::instance();
    if (free_name("ControlJuego"))
        r.component<ControlJuegoDoble>("ControlJuego")
            .field("pagado", &ControlJuegoDoble::pagado)
            .op("SumarMonedas", &ControlJuegoDoble::SumarMonedas)
            .op("DesbloquearNivel", &ControlJuegoDoble::DesbloquearNivel)
            .op("VolverAlMenu", &ControlJuegoDoble::VolverAlMenu);
    if (free_name("Datos")) r.component<DatosDoble>("Datos").field("moned", &DatosDoble::moned);
    if (free_name("Anuncio"))
        r.component<AnuncioDoble>("Anuncio").op("MostrarVideoNormal", &AnuncioDoble::MostrarVideoNormal);
    if (free_name("EnemigosGenerador"))
        r.component<EnemigosGeneradorDoble>("EnemigosGenerador").field("Total", &EnemigosGeneradorDoble::Total);
    if (free_name("LogicaArma"))
        r.component<LogicaArmaDoble>("LogicaArma")
            .field("balasEnCartucho", &LogicaArmaDoble::balasEnCartucho)
            .field("balasRestantes", &LogicaArmaDoble::balasRestantes);
    if (free_name("LogicaEnemigos"))
        r.component<LogicaEnemigosDoble>("LogicaEnemigos").field("CantidadMuertes", &LogicaEnemigosDoble::CantidadMuertes);
    if (free_name("Camera")) r.component<CameraDoble>("Camera");
    // These two never clash: the platform's types have other names.
    r.component<LabelDoble>("TestLabel").field("text", &LabelDoble::text);
    r.component<AudioDoble>("TestAudio").field("volume", &AudioDoble::volume);
}

}  // namespace horda::test
