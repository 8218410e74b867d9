#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// One button: loads "Nivel2" at once. No level data.
class ControladorEscenas : public horda::Component {
public:
    void Nivel2();
    static void register_type(horda::Registry& r);
};
