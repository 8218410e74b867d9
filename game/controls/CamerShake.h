#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace horda {
class Registry;
}

// Camera shake: shake() returns a routine that jitters this object's local x and y for
// `duration` seconds of game time and puts it back; the caller runs it on its own
// component (explosions, bursting barrels). A shake stands still while the game is paused.
//
// Level data: duration (1), magnitude (0.25).
class CamerShake : public horda::Component {
public:
    float duration = 1;
    float magnitude = 0.25f;

    horda::Routine shake();
    // Runs a shake on this component (for buttons and the console).
    void Sacudir() { start_routine(shake()); }
    static void register_type(horda::Registry& r);
};
