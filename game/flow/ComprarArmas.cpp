/*
 * Sells one weapon at a time: comprarArma checks the coins, the code left in codigoArma and the
 * free slot, then charges through ControlJuego and records the code. In the menu, ControlJuego's
 * on_start first fills codigosComprados and Contador from the progression state. A purchase
 * changes this working copy and hands the whole of it back through RecibirCodigos, which stores
 * and saves it.
 */
#include "game/flow/ComprarArmas.h"

#include "game/flow/ControlJuego.h"
#include "game/flow/SliderArmas.h"
#include "platform/core/Format.h"

using namespace horda;

std::vector<int> ComprarArmas::codigosComprados(ControlJuego::kSlots, 0);
Ref<ComprarArmas> ComprarArmas::comprarA;

void ComprarArmas::on_create() {
    if (!comprarA) comprarA = this;
    else world().destroy(this);
    // The slots stay empty until ControlJuego's on_start passes in the owned codes, so that call
    // has to come before a purchase.
    codigosComprados = std::vector<int>(ControlJuego::kSlots, 0);
}

void ComprarArmas::Codigo(int) {}

void ComprarArmas::RecibirDatsoArmas(const std::optional<std::vector<int>>& DatosArmas) {
    if (!DatosArmas) return;
    // The working copy only grows: a shorter list overwrites the first slots and leaves the rest
    // as they were.
    if (DatosArmas->size() > codigosComprados.size()) codigosComprados.resize(DatosArmas->size(), 0);
    for (size_t i = 0; i < DatosArmas->size(); ++i) codigosComprados[i] = (*DatosArmas)[i];
}

void ComprarArmas::comprarArma(int precio) {
    // A purse equal to the price is enough.
    if (ControlJuego::Monedas < precio) {
        if (mensaje) mensaje->set_active(true);
        start_routine(OcultarMEnsaje());
        return;
    }
    if (codigoArma < 1 || codigoArma > static_cast<int>(botones.size())) {
        world().log().error("compra rechazada: el arma " + format_int(codigoArma) + " no tiene boton");
        return;
    }
    // Contador is the index of the next free slot: with 21 slots, 20 is the last value accepted.
    if (Contador < 0 || Contador >= static_cast<int>(codigosComprados.size())) {
        world().log().error("compra rechazada: no queda sitio para mas armas");
        return;
    }
    if (!control) throw ComponentError("ComprarArmas no tiene ControlJuego");
    control->restarmonedas(precio);
    log("has comprado el arma");
    log("debo guardar el codigo del arma" + format_int(codigoArma));
    log("codigo armas reccibido" + format_int(codigoArma));
    if (const auto& b = botones[static_cast<size_t>(codigoArma - 1)]) b->set_active(false);
    // With Contador 2 and codigoArma 5, slot 2 becomes 5 and Contador becomes 3.
    codigosComprados[static_cast<size_t>(Contador)] = codigoArma;
    Contador = Contador + 1;
    control->RecibirCodigos(codigosComprados, Contador);
}

Routine ComprarArmas::OcultarMEnsaje() {
    co_await wait_seconds(kMensajeSegundos);
    if (mensaje) mensaje->set_active(false);
}

void ComprarArmas::register_type(Registry& r) {
    r.component<ComprarArmas>("ComprarArmas")
        .field("control", &ComprarArmas::control)
        .field("mensaje", &ComprarArmas::mensaje)
        .field("armas", &ComprarArmas::armas)
        .field("codigoArma", &ComprarArmas::codigoArma)
        .field("botones", &ComprarArmas::botones)
        .field("Contador", &ComprarArmas::Contador)
        .static_field("codigosComprados", &ComprarArmas::codigosComprados)
        .op("Codigo", &ComprarArmas::Codigo)
        .op("RecibirCodigo", &ComprarArmas::RecibirCodigo)
        .op("comprarArma", &ComprarArmas::comprarArma)
        .op("RecibirContador", &ComprarArmas::RecibirContador);
}
