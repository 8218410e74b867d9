#pragma once
#include "platform/core/Component.h"

namespace horda {
class Registry;
}

// Spins its object about its own vertical axis at 30 degrees per second of game time
// (weapon models on display). No level-data keys.
class RotacionArma : public horda::Component {
public:
    static constexpr float kGradosPorSegundo = 30.0f;
    void on_update() override;
    static void register_type(horda::Registry& r);
};
