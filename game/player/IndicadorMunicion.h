#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
class Text;
}  // namespace horda
class CajaMunicion;
class ControladorDeArmas;

// Points the way to the ammunition: while the weapon in hand runs low (its rounds in hand
// and in reserve together no more than `cargadores` magazines), a marker on the HUD shows
// where the nearest crate that is there lies and how far: on an ellipse round the screen's
// centre, at the top when the crate is ahead, at the right when it is to the right, at the
// bottom when it is behind, with "AMMO 14 m". Hidden otherwise (and when no crate is there).
//
// Level data:
//   armas       ControladorDeArmas  null   the weapon holder (the weapon in hand is its active one)
//   vista       object              null   the camera the view turns with
//   marca       object              null   the marker (a centre-anchored RectTransform), shown and moved
//   distancia   Text                null   the marker's label
//   radio       vec2                [440, 250]  half-axes of the ellipse, canvas units
//   cargadores  float               2      magazines' worth of rounds that count as low
class IndicadorMunicion : public horda::Component {
public:
    horda::Ref<ControladorDeArmas> armas;
    horda::Ref<horda::SceneObject> vista;
    horda::Ref<horda::SceneObject> marca;
    horda::Ref<horda::Text> distancia;
    horda::Vec2 radio{440, 250};
    float cargadores = 2;

    void on_update() override;
    // A HUD readout: written after the game's steps, it shows this frame's state.
    horda::FramePhase frame_phase() const override { return horda::FramePhase::Late; }

    // The crate shown, or null when the marker is hidden.
    const CajaMunicion* caja_mostrada() const { return mostrada_.get(); }

    static void register_type(horda::Registry& r);

private:
    void ocultar();
    std::vector<horda::Ref<CajaMunicion>> cajas_;
    bool cajas_buscadas_ = false;
    horda::Ref<CajaMunicion> mostrada_;
};
