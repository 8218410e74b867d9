#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
}  // namespace horda
class ControladorDeArmas;

// Marks the weapon in hand on the weapons panel: every frame the frame `marca` is put
// where the panel's entry of the active weapon stands (entry i for the holder's weapon i,
// same anchors and position), so the player sees which one he holds before he taps another.
// Hidden when no entry matches.
//
// Level data:
//   armas    ControladorDeArmas  null  the weapon holder
//   botones  object list         []    the panel's entries, in the holder's weapon order
//   marca    object              null  the frame (a RectTransform under the same parent)
class MarcaArmaEnMano : public horda::Component {
public:
    horda::Ref<ControladorDeArmas> armas;
    std::vector<horda::Ref<horda::SceneObject>> botones;
    horda::Ref<horda::SceneObject> marca;

    void on_enable() override;  // the panel opens marked
    void on_update() override;
    // A HUD readout: written after the game's steps, it shows this frame's state.
    horda::FramePhase frame_phase() const override { return horda::FramePhase::Late; }
    // The panel entry marked, -1 for none.
    int marcado() const { return marcado_; }

    static void register_type(horda::Registry& r);

private:
    void marcar();
    int marcado_ = -1;
};
