#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
class Text;
}  // namespace horda
class EnemigosGenerador;

// The level's score holder and a score readout. Zombies add 1 to the holder's
// `valor`, the player logic resets it; as a readout it writes "<holder valor>/<Total>".
//
// Level data:
//   valor    float              0     set to 0 again before the first frame
//   puntaje  Puntaje            null  the holder shown (may be this one)
//   texto    Text               null  the label written every frame
//   total    EnemigosGenerador  null  the spawner whose Total is shown
//   zombies  int                0     kept for level data; nothing reads it
class Puntaje : public horda::Component {
public:
    float valor = 0;
    horda::Ref<Puntaje> puntaje;
    horda::Ref<horda::Text> texto;
    horda::Ref<EnemigosGenerador> total;
    int zombies = 0;

    void on_start() override;
    void on_update() override;
    // A HUD readout: written after the game's steps, it shows this frame's state.
    horda::FramePhase frame_phase() const override { return horda::FramePhase::Late; }

    static void register_type(horda::Registry& r);
};
