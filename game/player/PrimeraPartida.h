#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class World;
}  // namespace horda

// The first-play overlay: the controls, shown on the object it sits on the first time a
// level is played, then never again (remembered as "primera_partida_vista" in the settings
// file). It lets every touch through to the controls under it, and hides after `segundos`
// of play, when Ocultar is called (its "GOT IT" button) or when the game is paused (it
// would show through the pause panel).
// While it shows, the level holds: the countdown does not tick, the spawner's next wave
// does not come and the first wave (made before the first frame, as always) stands at
// its gates, so the player reads the controls and tries them at no cost (`retiene`).
//
// Level data: segundos [10].
class PrimeraPartida : public horda::Component {
public:
    float segundos = 10;

    void on_create() override;
    void on_start() override;
    void on_update() override;
    void Ocultar();

    // The overlay of the level in `world` shows, or will show at its set-up: the level
    // holds its clock, waves and zombies.
    static bool retiene(horda::World& world);

    static void register_type(horda::Registry& r);

private:
    bool mostrando() const;
    bool mostrando_ = false;
    static horda::Ref<PrimeraPartida> actual_;
};
