#pragma once
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace horda {
class Registry;
}

// Disparo (bound in the level data) launches a copy of `theBullet` from this object along
// its forward direction at `speed` and destroys it 5 s later.
//
// Level data (default in brackets): theBullet - (template), speed [0].
class PrefabShooting : public horda::Component {
public:
    horda::Prefab theBullet;
    int speed = 0;

    void Disparo();

    static void register_type(horda::Registry& r);
};
