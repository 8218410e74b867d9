#pragma once
#include "platform/core/Component.h"

namespace horda {
class Registry;
}

// The first-play overlay: the controls, shown on the object it sits on the first time a
// level is played, then never again (remembered as "primera_partida_vista" in the settings
// file). It lets every touch through to the controls under it, and hides after `segundos`
// of play, when Ocultar is called (its "GOT IT" button) or when the game is paused (it
// would show through the pause panel).
//
// Level data: segundos [10].
class PrimeraPartida : public horda::Component {
public:
    float segundos = 10;

    void on_start() override;
    void on_update() override;
    void Ocultar();

    static void register_type(horda::Registry& r);
};
