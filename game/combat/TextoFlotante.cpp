/*
 * Places a short-lived text and keeps it readable. Start-up finds the camera, schedules the
 * destruction and applies the offset once; each later frame only corrects the orientation.
 */
#include "game/combat/TextoFlotante.h"

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

using namespace horda;

void TextoFlotante::on_start() {
    SceneObject* personaje = world().find("FirstPersonCharacter");
    camara = personaje ? personaje->get_component<Camera>() : nullptr;
    world().destroy(&object(), tiempoDeVida);
    object().set_local_position(object().local_position() + offsit);
}

void TextoFlotante::on_update() {
    // Without a camera the text keeps the orientation it was created with.
    if (!camara) return;
    const SceneObject& cam = camara->object();
    // Aims at a point ahead along the camera's forward, not at the camera, so the text stays
    // parallel to the view.
    object().look_at(object().position() + cam.forward(), cam.up());
}

void TextoFlotante::register_type(Registry& r) {
    r.component<TextoFlotante>("TextoFlotante")
        .field("camara", &TextoFlotante::camara)
        .field("tiempoDeVida", &TextoFlotante::tiempoDeVida)
        .field("offsit", &TextoFlotante::offsit);
}
