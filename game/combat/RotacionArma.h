#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace horda {

// Spins its object about its own vertical axis at 30 degrees per second of game time
// (weapon models on display). No level-data keys.
class RotacionArma : public Component {
public:
    static constexpr float kGradosPorSegundo = 30.0f;
    void on_update() override;
    static void register_type(Registry& r);
};

}  // namespace horda
