#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

class ControlJuego;
class SliderArmas;

// The weapon shop's purchases, on the menu's "ControlJuego" object.
// Level data: control [null], mensaje [null] (not-enough-coins message, hidden),
// armas [null] (the carousel), codigoArma [0], botones [] (buy buttons, entry c-1 for
// code c), Contador [0].
//
// A purchase whose code has no buy button or that finds no free slot in the list is
// refused before any coin is taken (logged).
class ComprarArmas : public horda::Component {
public:
    horda::Ref<ControlJuego> control;
    horda::Ref<horda::SceneObject> mensaje;
    horda::Ref<SliderArmas> armas;
    int codigoArma = 0;
    std::vector<horda::Ref<horda::SceneObject>> botones;
    static std::vector<int> codigosComprados;
    int Contador = 0;
    static horda::Ref<ComprarArmas> comprarA;
    static constexpr float kMensajeSegundos = 2.0f;

    void on_create() override;
    void Codigo(int codigoss);
    void RecibirCodigo(int c) { codigoArma = c; }
    void comprarArma(int precio);
    void RecibirContador(int conta) { Contador = conta; }
    // An absent list copies nothing; a list longer than 21 grows the working copy.
    void RecibirDatsoArmas(const std::optional<std::vector<int>>& DatosArmas);

    static void register_type(horda::Registry& r);

private:
    horda::Routine OcultarMEnsaje();
};
