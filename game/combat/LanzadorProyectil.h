#pragma once
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace horda {
class Registry;
}

// LanzarBazuka (bound in the level data) makes a copy of `proyectil` at this object's
// position, with no rotation and no motion; nothing removes it.
//
// Level data (default in brackets): proyectil - (template).
class LanzadorProyectil : public horda::Component {
public:
    horda::Prefab proyectil;

    void LanzarBazuka();

    static void register_type(horda::Registry& r);
};
