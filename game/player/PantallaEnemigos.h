#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
class Text;
}  // namespace horda
class LogicaEnemigos;

// Kill readout: the counter of the first zombie found before the first frame,
// followed by "100" (a counter of 0 shows 0100). With no zombie found the label
// stays as it is; once that zombie is gone it keeps the last value.
//
// Level data:
//   texto             Text          null                      the label written every frame
//   cantidadMuertes   int           0                         nothing reads it
//   saludo            string        "hola ete es un mensaje"  nothing reads it
class PantallaEnemigos : public horda::Component {
public:
    horda::Ref<horda::Text> texto;
    int cantidadMuertes = 0;
    horda::Ref<LogicaEnemigos> recibir;
    std::string saludo = "hola ete es un mensaje";

    void on_start() override;
    void on_update() override;
    // A HUD readout: written after the game's steps, it shows this frame's state.
    horda::FramePhase frame_phase() const override { return horda::FramePhase::Late; }

    static void register_type(horda::Registry& r);
};
