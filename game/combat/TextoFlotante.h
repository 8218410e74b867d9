#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Camera;
class Registry;
}  // namespace horda

// A floating text over a damage receiver: lifted once by `offsit`, turned every frame
// to face the way the player's camera faces, destroyed after `tiempoDeVida` seconds.
// Seen from close by, a text lifted over a zombie's head would sit in the HUD's top band
// (the clock, the kill count): each frame it is lowered along the camera's up, as far as
// needed, so its top stays under that band (`margenSuperior` of the screen's height).
//
// Level data (on the template's root):
//   tiempoDeVida    float  1          lifetime in seconds of game time
//   offsit          vec3   [0, 1, 0]  added once to the local position
//   margenSuperior  float  0.2        share of the screen's height kept clear at the top (0..0.9)
// Looked up before the first frame: the camera of "FirstPersonCharacter".
class TextoFlotante : public horda::Component {
public:
    horda::Ref<horda::Camera> camara;
    float tiempoDeVida = 1;
    horda::Vec3 offsit{0, 1, 0};
    float margenSuperior = 0.2f;

    void on_start() override;
    void on_update() override;

    static void register_type(horda::Registry& r);

private:
    horda::Vec3 levantado_{0};  // the local position once lifted
};
