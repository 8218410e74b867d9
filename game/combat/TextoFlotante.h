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
//
// Level data (on the template's root):
//   tiempoDeVida  float  1          lifetime in seconds of game time
//   offsit        vec3   [0, 1, 0]  added once to the local position
// Looked up before the first frame: the camera of "FirstPersonCharacter".
class TextoFlotante : public horda::Component {
public:
    horda::Ref<horda::Camera> camara;
    float tiempoDeVida = 1;
    horda::Vec3 offsit{0, 1, 0};

    void on_start() override;
    void on_update() override;

    static void register_type(horda::Registry& r);
};
