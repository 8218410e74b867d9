#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/InputDevice.h"

namespace horda {
class Registry;
class Text;
class World;
}  // namespace horda

// A label that names the controls of the input in use: `tactil` while a finger plays,
// `teclado` with the mouse or the keys, `mando` with a gamepad. In them "{action}" (an
// action of the CONTROLS page: "{recargar}") is the control the player has bound to it,
// as that page shows it ("R", "LEFT CLICK"; with a gamepad without "PAD ": "X", "RT"), so a
// rebound action is named as bound. Written every frame from the settings and the input.
//
// Level data: texto [null: the Text on its own object], tactil "", teclado "", mando "".
class TextoControles : public horda::Component {
public:
    horda::Ref<horda::Text> texto;
    std::string tactil;
    std::string teclado;
    std::string mando;

    void on_start() override;
    void on_update() override;
    // A HUD readout: written after the game's steps, it shows this frame's state.
    horda::FramePhase frame_phase() const override { return horda::FramePhase::Late; }

    // The template's "{action}"s with the controls bound for `device` (an unknown action
    // stays as written).
    static std::string rellenar(horda::World& world, const std::string& plantilla, horda::InputDevice device);
    // The control bound to `accion` for `device`, as a prompt names it ("E", "Y", "-" for none).
    static std::string control(horda::World& world, const std::string& accion, horda::InputDevice device);
    // The input in use (Touch when the world has no input).
    static horda::InputDevice en_uso(horda::World& world);

    static void register_type(horda::Registry& r);
};
