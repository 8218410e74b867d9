#include "game/player/PantallaBalas.h"

#include <algorithm>
#include <cmath>

#include "game/combat/LogicaArma.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

using namespace horda;

void PantallaBalas::on_update() {
    if (!texto || !logica_arma) return;
    const LogicaArma& arma = *logica_arma;
    texto->text = format_int(arma.balasEnCartucho) + "/" + format_int(arma.balasRestantes);
    const bool vacio = arma.balasEnCartucho < 1;
    // Low is a share of the weapon's own magazine: a one-round magazine (rocket, grenade) in
    // hand is full, only empty warns.
    const bool escaso = !vacio && arma.balasEnCartucho <= std::floor(bajo * arma.tamanioCartucho);
    texto->color = vacio ? colorVacio : escaso ? colorBajo : colorNormal;

    avisando_ = vacio && arma.balasRestantes > 0 && !arma.recargando;
    if (!avisando_) {
        apagar_aviso();
        return;
    }
    if (aviso) {
        // Between a quarter and the full alpha, two beats a second (game time: still in a pause).
        const double fase = time().time() * kPulsosPorSegundo * 6.283185307179586;
        aviso->color.a = static_cast<float>(0.25 + 0.75 * (0.5 + 0.5 * std::sin(fase)));
    }
}

void PantallaBalas::on_disable() {
    // Another weapon comes out: it writes the readout from now on.
    avisando_ = false;
    // Updates stop while the component is disabled, so a highlight caught in mid-pulse would stay
    // lit unless it is cleared here.
    apagar_aviso();
}

void PantallaBalas::apagar_aviso() {
    if (aviso) aviso->color.a = 0;
}

void PantallaBalas::register_type(Registry& r) {
    r.component<PantallaBalas>("PantallaBalas")
        .field("texto", &PantallaBalas::texto)
        .field("logica_arma", &PantallaBalas::logica_arma)
        .field("aviso", &PantallaBalas::aviso)
        .field("colorNormal", &PantallaBalas::colorNormal)
        .field("colorBajo", &PantallaBalas::colorBajo)
        .field("colorVacio", &PantallaBalas::colorVacio)
        .field("bajo", &PantallaBalas::bajo);
}
