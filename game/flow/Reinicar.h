#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// One button: loads "Nivel1" at once. No level data.
class Reinicar : public horda::Component {
public:
    void Reiniciar();
    static void register_type(horda::Registry& r);
};
