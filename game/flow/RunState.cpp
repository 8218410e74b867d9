/*
 * Puts the static state of the flow and player classes back to starting values; codigosComprados
 * becomes kSlots zeros rather than an empty list.
 */
#include "game/flow/RunState.h"

#include "game/flow/CargarGuardar.h"
#include "game/flow/ComprarArmas.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "game/player/LogicaJugador.h"

void reset_run_state() {
    ControlJuego::reset_static_state();
    CargarGuardar::primeravez = true;
    Datos::datos.reset();
    ComprarArmas::comprarA.reset();
    ComprarArmas::codigosComprados = std::vector<int>(ControlJuego::kSlots, 0);
    LogicaJugador::controlPlayer.reset();
}
