#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Opens the link a button passes, through the platform's link opener, which hands only
// http, https and mailto links to the system (others are refused and logged). No level data.
class Enlaces : public horda::Component {
public:
    void EnlaceBoton(std::string enlace);
    static void register_type(horda::Registry& r);
};
