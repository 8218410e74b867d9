#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
class Text;
}  // namespace horda
class Vida;

// Health readout: `vida.valor` in the game's number format (100, 87.5), every frame.
//
// Level data:
//   texto  Text          null  the label written every frame
//   vida   Vida          null  the health shown
class PantallaVida : public horda::Component {
public:
    horda::Ref<horda::Text> texto;
    horda::Ref<Vida> vida;

    void on_update() override;
    // A HUD readout: written after the game's steps, it shows this frame's state.
    horda::FramePhase frame_phase() const override { return horda::FramePhase::Late; }

    static void register_type(horda::Registry& r);
};
