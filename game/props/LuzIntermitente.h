#pragma once
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace horda {
class Light;
class Registry;
}  // namespace horda

// A flickering light: switches the Light on its own object on and off after waits drawn
// afresh, uniformly in [minEspera, maxEspera] seconds of game time, for as long as it
// runs (the flicker freezes while the game is paused). The light keeps its level-data
// state until the first switch. With both bounds 0 it switches once per frame. The waits
// come from a stream of its own (seeded from its object's path): lamps are ambience, and
// adding one to a level must not change the draws of the game's own random numbers
// (which zombies come, where the player starts).
//
// Level data: minEspera (0), maxEspera (0). Needs a Light on the same object.
class LuzIntermitente : public horda::Component {
public:
    float minEspera = 0;
    float maxEspera = 0;

    void on_start() override;
    static void register_type(horda::Registry& r);

private:
    horda::Routine Flashing();

    horda::Ref<horda::Light> luzparpadea;
    horda::Random esperas{0};
};
