#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
class Text;
}

// Ammunition readout: "<balasEnCartucho>/<balasRestantes>" of one weapon, every frame.
//
// Level data:
//   texto        Text          null  the label written every frame
//   logica_arma  object        null  the weapon object carrying LogicaArma
class PantallaBalas : public horda::Component {
public:
    horda::Ref<horda::Text> texto;
    horda::Ref<horda::SceneObject> logica_arma;  // seam: the object carrying LogicaArma

    void on_update() override;

    static void register_type(horda::Registry& r);
};
