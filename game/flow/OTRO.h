#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

class Datos;

// Button forwarder into the carrier. No level data.
class OTRO : public horda::Component {
public:
    horda::Ref<Datos> datos;

    void on_create() override;
    void episodio(int episodio);
    void Cantidad(int cantidad);

    static void register_type(horda::Registry& r);
};
