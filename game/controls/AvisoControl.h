#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
class Text;
}  // namespace horda

// A prompt that names the control for a touch button while mouse, keys or a gamepad play
// (the button itself is a touch control then, hidden: InputVisibility): while one of
// `botones` is shown by its own code (a door's OPEN or CLOSE at the door), `panel` shows and
// `texto` reads the control the player bound to `accion` and that button's label: "E  OPEN",
// with a gamepad "Y  OPEN". Otherwise `panel` is hidden.
//
// Level data: accion "" (an action of the CONTROLS page), botones [] (objects; each one's
// label is the first Text below it), panel [null], texto [null].
class AvisoControl : public horda::Component {
public:
    std::string accion;
    std::vector<horda::Ref<horda::SceneObject>> botones;
    horda::Ref<horda::SceneObject> panel;
    horda::Ref<horda::Text> texto;

    void on_start() override;
    void on_update() override;
    // A HUD readout: written after the game's steps, it shows this frame's state.
    horda::FramePhase frame_phase() const override { return horda::FramePhase::Late; }

    static void register_type(horda::Registry& r);
};
