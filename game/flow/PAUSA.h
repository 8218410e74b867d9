#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

class ControlJuego;

// The pause menu of a level. Level data: panelPausa [null] (the pause panel, hidden).
// While the level's result panel is up (LogicaJugador::resultado_mostrado), pausing and
// resuming do nothing: the result's frozen time must stay frozen. The level's sounds
// pause with the game and resume with it (sounds of the panel's own buttons play).
class PAUSA : public horda::Component {
public:
    horda::Ref<horda::SceneObject> panelPausa;
    horda::Ref<ControlJuego> control;

    void on_create() override;
    void on_destroy() override;
    void ActivarPausa();
    void DesactivarPausa();
    void volverMenu();
    void reiniciarJuego();
    void Prueba();
    // Hides the pause panel without touching time (the result panel replaces it).
    void cerrar_panel();

    static void register_type(horda::Registry& r);

private:
    static constexpr const char* kRetencion = "pausa";
    static bool resultado_arriba();
    void retener_sonidos(bool retener);
};
