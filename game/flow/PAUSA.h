#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

class ControlJuego;

// The pause menu of a level. Level data: panelPausa [null] (the pause panel, hidden).
class PAUSA : public horda::Component {
public:
    horda::Ref<horda::SceneObject> panelPausa;
    horda::Ref<ControlJuego> control;

    void on_create() override;
    void ActivarPausa();
    void DesactivarPausa();
    void volverMenu();
    void reiniciarJuego();
    void Prueba();

    static void register_type(horda::Registry& r);
};
