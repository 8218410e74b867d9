#pragma once
#include "platform/core/Component.h"

namespace horda {
class Registry;
}

// A bullet object that carries a damage value (read by the barrels it hits). On any
// collision it destroys its own scene object.
//
// Level data (default in brackets): Damage [34].
class BulletsDamage : public horda::Component {
public:
    int Damage = 34;

    void on_collision_enter(const horda::Collision& collision) override;

    static void register_type(horda::Registry& r);
};
