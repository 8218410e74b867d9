#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class Text;
}  // namespace horda
class LogicaArma;

// Ammunition readout: "<balasEnCartucho>/<balasRestantes>" of one weapon, every frame.
//
// Level data:
//   texto        Text          null  the label written every frame
//   logica_arma  LogicaArma    null  the weapon shown
class PantallaBalas : public horda::Component {
public:
    horda::Ref<horda::Text> texto;
    horda::Ref<LogicaArma> logica_arma;

    void on_update() override;

    static void register_type(horda::Registry& r);
};
