#pragma once
#include "platform/core/Component.h"

namespace horda {
class Registry;
}

// The flash of an explosion: each time its object is shown, the Light on it starts at
// `intensidad` and fades to 0 over `duracion` seconds of game time.
//
// Level data (default in brackets): intensidad [6], duracion [0.6].
class LuzExplosion : public horda::Component {
public:
    float intensidad = 6;
    float duracion = 0.6f;

    void on_enable() override;
    void on_update() override;

    static void register_type(horda::Registry& r);
};
