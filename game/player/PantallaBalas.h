#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Graphic;
class Registry;
class Text;
}  // namespace horda
class LogicaArma;

// Ammunition readout: "<balasEnCartucho>/<balasRestantes>" of one weapon, every frame. The
// text turns red when the magazine runs low (a quarter of it or less, rounded down: a
// magazine of three rounds or fewer is never low, only empty) and deeper red when it is empty; while it is
// empty with rounds in reserve and no reload under way, the reload button's highlight (`aviso`) pulses, so
// the dry click never goes unexplained.
//
// Level data:
//   texto        Text          null  the label written every frame
//   logica_arma  LogicaArma    null  the weapon shown
//   aviso        Graphic       null  the reload button's highlight (its alpha pulses)
//   colorNormal [1, 1, 1, 1], colorBajo [1, 0.45, 0.35, 1], colorVacio [1, 0.18, 0.12, 1]
//   bajo         float         0.25  fraction of the magazine that counts as low
class PantallaBalas : public horda::Component {
public:
    horda::Ref<horda::Text> texto;
    horda::Ref<LogicaArma> logica_arma;
    horda::Ref<horda::Graphic> aviso;
    horda::Color colorNormal{1, 1, 1, 1};
    horda::Color colorBajo{1, 0.45f, 0.35f, 1};
    horda::Color colorVacio{1, 0.18f, 0.12f, 1};
    float bajo = 0.25f;

    static constexpr float kPulsosPorSegundo = 2.0f;

    void on_update() override;
    // A HUD readout: written after the game's steps, it shows this frame's state.
    horda::FramePhase frame_phase() const override { return horda::FramePhase::Late; }
    void on_disable() override;
    // The highlight pulses now.
    bool avisando() const { return avisando_; }

    static void register_type(horda::Registry& r);

private:
    void apagar_aviso();
    bool avisando_ = false;
};
