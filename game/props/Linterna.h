#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Light;
class Registry;
}  // namespace horda

// The flashlight: its light (a spot light on the player's camera) is on when the level
// begins; EncenderLinterna (the HUD button, the F key) switches it.
//
// Level data: linterna (Light, required).
class Linterna : public horda::Component {
public:
    horda::Ref<horda::Light> linterna;

    void on_start() override;
    void EncenderLinterna();
    static void register_type(horda::Registry& r);
};
