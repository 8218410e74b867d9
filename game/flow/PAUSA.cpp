/*
 * Opens and closes a level's pause panel and moves the time scale and one named audio hold along
 * with it. Pausing stops time at scale 0 and takes the hold, and resuming undoes both. Neither
 * acts while the player reports a shown result. Leaving, restarting and destruction release the
 * hold too.
 */
#include "game/flow/PAUSA.h"

#include "game/flow/ControlJuego.h"
#include "game/player/LogicaJugador.h"
#include "platform/audio/AudioSystem.h"

using namespace horda;

void PAUSA::on_create() {
    SceneObject* o = world().find("ControlJuego");
    control = o ? o->get_component<ControlJuego>() : nullptr;
}

// With no player registered this answers false, so pausing still works then.
bool PAUSA::resultado_arriba() {
    const LogicaJugador* jugador = LogicaJugador::controlPlayer.get();
    return jugador && jugador->resultado_mostrado();
}

void PAUSA::cerrar_panel() {
    if (panelPausa) panelPausa->set_active(false);
    retener_sonidos(false);
}

void PAUSA::retener_sonidos(bool retener) {
    if (AudioSystem* audio = world().system<AudioSystem>()) audio->hold(kRetencion, retener);
}

// Releases the hold in case the component goes away while the game is still paused.
void PAUSA::on_destroy() { retener_sonidos(false); }

void PAUSA::ActivarPausa() {
    if (resultado_arriba()) return;
    if (panelPausa) panelPausa->set_active(true);
    time().set_scale(0);
    retener_sonidos(true);
}

void PAUSA::DesactivarPausa() {
    if (resultado_arriba()) return;
    log("Has desasido la pausa");
    if (panelPausa) panelPausa->set_active(false);
    time().set_scale(1);
    retener_sonidos(false);
}

void PAUSA::volverMenu() {
    log("vas a volver al menu");
    world().request_load("MainMenu");
    // ActivarPausa left the scale at 0, and without this the menu would start with frozen time.
    time().set_scale(1);
    retener_sonidos(false);
}

void PAUSA::reiniciarJuego() {
    world().request_load(world().active_scene_name());
    if (AudioSystem* audio = world().system<AudioSystem>()) audio->set_listener_volume(1.0f);
    retener_sonidos(false);
}

void PAUSA::Prueba() { log("has hecho clik"); }

void PAUSA::register_type(Registry& r) {
    r.component<PAUSA>("PAUSA")
        .field("panelPausa", &PAUSA::panelPausa)
        .op("ActivarPausa", &PAUSA::ActivarPausa)
        .op("DesactivarPausa", &PAUSA::DesactivarPausa)
        .op("volverMenu", &PAUSA::volverMenu)
        .op("reiniciarJuego", &PAUSA::reiniciarJuego)
        .op("Prueba", &PAUSA::Prueba);
}
