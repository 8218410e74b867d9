#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class Animator;
}  // namespace horda
class Vida;

// A zombie's flinch: when its health goes down and it is still alive, sets the trigger
// `disparador` of its animator, whose controller plays the hit clip and goes back to
// walking or running (the death, an any-state transition, wins over a flinch). Reads the
// health once a frame, so a hit of any kind (a bullet, a head shot through the head zone,
// a blast) flinches, a hit of 0 does not, and a lethal one leaves the death alone.
// Set-up refuses (and leaves the component inert) an object without Vida or Animator and a
// controller without that trigger.
//
// Level data (template):
//   disparador  string  "golpe"  the animator's trigger parameter
class ReaccionGolpe : public horda::Component {
public:
    std::string disparador = "golpe";

    void on_start() override;
    void on_update() override;

    static void register_type(horda::Registry& r);

private:
    horda::Ref<Vida> vida;
    horda::Ref<horda::Animator> animator;
    float vidaAnterior = 0;
};
