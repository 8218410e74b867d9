#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Image;
class Registry;
class SceneObject;
class World;
}  // namespace horda

// The red damage indicator: when the player is hit, an arc of the ring around the crosshair
// shows the side the hit came from (in front, behind, left, right and the four between) and
// follows it as the player turns, fading out after `duracion` seconds (unscaled). The arc
// for direction k (0 in front, clockwise every 45 degrees) is the texture prefijo + k + ".png".
//
// The blood vignette at the screen's edges (`vineta`, the damage overlay that the player
// logic shows on each bite) gets its strength from the health the player lost: `danioPleno`
// points of damage show it at its full alpha, a smaller hit fainter, hits in a row add up;
// the strength fades by half every `mediaVida` seconds (unscaled). The vignette's object is
// shown and hidden by whoever owns it; only its alpha is set here.
//
// Level data: imagen (Image, null), prefijo ("ui/hud/danio_"), duracion (1.1 s),
//             jugador (object, null: the object tagged "Player"), vineta (Image, null),
//             danioPleno (50, above 0), mediaVida (0.25 s, above 0).
class IndicadorDanio : public horda::Component {
public:
    horda::Ref<horda::Image> imagen;
    std::string prefijo = "ui/hud/danio_";
    float duracion = 1.1f;
    horda::Ref<horda::SceneObject> jugador;
    horda::Ref<horda::Image> vineta;
    float danioPleno = 50;
    float mediaVida = 0.25f;

    void on_start() override;
    void on_update() override;
    // A HUD readout: written after the game's steps, it shows this frame's state.
    horda::FramePhase frame_phase() const override { return horda::FramePhase::Late; }

    // A hit on the player from a point in the world.
    void Golpe(const horda::Vec3& origen);
    // Tells the scene's indicator, if there is one.
    static void avisar(horda::World& world, const horda::Vec3& origen);

    // The arc (0..7) for a hit from `origen`, seen by the player; -1 when nothing shows.
    int sector() const;
    // The vignette's strength, 0..1.
    float fuerza() const { return fuerza_; }

    static void register_type(horda::Registry& r);

private:
    horda::Vec3 origen_{0};
    float restante = 0;
    float alfa_ = 1;  // the image's own alpha, kept while it fades
    float alfa_vineta_ = 1;
    float fuerza_ = 0;
    float vida_antes_ = -1;  // the player's health last frame; -1 before it is known
    void seguir_vineta();
};
