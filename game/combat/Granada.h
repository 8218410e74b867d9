#pragma once
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace horda {
class Registry;
}

// A grenade thrower of its own (not the grenade weapon): ArrojarGranada, reachable only by
// name from the level data, drops a copy of `granada` one unit ahead of this object, with
// no rotation, and lifts it with a force of (0, 10 × fuerza, 0) in world axes over one
// physics step. Nothing removes the copy.
//
// Level data (default in brackets): granada - (template with a rigid body), fuerza [50].
class Granada : public horda::Component {
public:
    horda::Prefab granada;
    float fuerza = 50;

    static void register_type(horda::Registry& r);

private:
    void ArrojarGranada();
};
