/*
 * Keeps a short-lived text facing the camera's way and below a band at the top of the screen.
 * on_start fixes the lifted local position and the lifetime; on_update starts from that position
 * each frame, lowers the text if its top edge reaches the band, then turns it.
 */
#include "game/combat/TextoFlotante.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldText.h"

using namespace horda;

void TextoFlotante::on_start() {
    SceneObject* personaje = world().find("FirstPersonCharacter");
    camara = personaje ? personaje->get_component<Camera>() : nullptr;
    world().destroy(&object(), tiempoDeVida);
    levantado_ = object().local_position() + offsit;
    object().set_local_position(levantado_);
}

void TextoFlotante::on_update() {
    // Without a camera the text keeps the orientation it was created with.
    if (!camara) return;
    const SceneObject& cam = camara->object();
    // Undoes last frame's lowering first; otherwise the shifts would add up and the text would
    // sink a little more each frame.
    if (object().local_position() != levantado_) object().set_local_position(levantado_);
    const Vec3 donde = object().position();
    // Where its top edge lands on the screen, in the view's -1..1 (up positive).
    const AppServices& app = world().app();
    const float aspect = float(std::max(app.screen_width, 1)) / float(std::max(app.screen_height, 1));
    const Vec4 clip = camara->projection(aspect) * camara->view() * Vec4(donde, 1);
    const WorldText* texto = object().get_component<WorldText>();
    // Text behind the camera or almost at it is not lowered, which also keeps the divisions by
    // clip.w away from zero.
    if (clip.w > 0.01f) {
        const float tan_half = std::tan(glm::radians(camara->fov) * 0.5f);
        // Half the text's height in screen units. At a 60 degree field of view, size 0.5 and depth
        // 2 this is 0.25 / (2 * 0.577), about 0.22.
        const float medio_alto = (texto ? texto->size : 0.5f) * 0.5f / (clip.w * tan_half);
        // The screen spans 2 units from -1 to 1, so a margin of 0.2 puts the limit at 0.6.
        const float tope = 1 - 2 * std::clamp(margenSuperior, 0.0f, 0.9f);
        const float sobra = clip.y / clip.w + medio_alto - tope;
        // Multiplying by depth and tan_half turns the excess back into world units: 0.1 too high
        // at depth 2 and 60 degrees moves the text down about 0.12.
        if (sobra > 0) object().set_position(donde - cam.up() * (sobra * clip.w * tan_half));
    }
    // Aims at a point ahead along the camera's forward rather than at the camera, so the text
    // stays parallel to the view; it comes after the move because it uses the final position.
    object().look_at(object().position() + cam.forward(), cam.up());
}

void TextoFlotante::register_type(Registry& r) {
    r.component<TextoFlotante>("TextoFlotante")
        .field("camara", &TextoFlotante::camara)
        .field("tiempoDeVida", &TextoFlotante::tiempoDeVida)
        .field("offsit", &TextoFlotante::offsit)
        .field("margenSuperior", &TextoFlotante::margenSuperior)
        .range(0, 0.9);
}
