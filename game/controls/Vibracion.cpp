/*
 * Detects hits and kills by comparing the player's health and kill count with the values
 * remembered from the previous frame. Both go through pedir, as do blasts, which arrive by the
 * static explosion() and need no instance; the player's setting is therefore checked in one place.
 */
#include "game/controls/Vibracion.h"

#include <algorithm>

#include "game/combat/Vida.h"
#include "game/player/LogicaJugador.h"
#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

using namespace horda;

void Vibracion::register_type(Registry& r) { r.component<Vibracion>("Vibracion"); }

void Vibracion::on_start() {
    vida_ = object().get_component<Vida>();
    jugador_ = object().get_component<LogicaJugador>();
    // Starting from the current values keeps the first frame from reading as a hit or a kill.
    salud_ = vida_ ? vida_->valor : 0;
    muertes_ = jugador_ ? jugador_->CantidadMuertes : 0;
}

void Vibracion::on_update() {
    if (const Vida* v = vida_.get()) {
        if (v->valor < salud_) {
            const float perdida = salud_ - v->valor;
            // Losing 20 points gives 0.35 + 0.26 = 0.61; from 50 points on, the strength is capped
            // at 1.
            pedir(world(), std::min(1.0f, kGolpeMinimo + kGolpePorPunto * perdida), kGolpeSegundos);
        }
        // Healing also moves the reference, so a later hit is measured from the healed value.
        salud_ = v->valor;
    }
    if (const LogicaJugador* j = jugador_.get()) {
        // Several kills within one frame give a single tick.
        if (j->CantidadMuertes > muertes_) pedir(world(), kMuerte, kMuerteSegundos);
        muertes_ = j->CantidadMuertes;
    }
}

void Vibracion::pedir(World& world, float fuerza, float segundos) {
    if (!AlmacenAjustes::of(world).ajustes().vibracion) return;
    if (auto* input = world.system<InputSystem>()) input->rumble(fuerza, segundos);
}

void Vibracion::explosion(World& world, const Vec3& donde, float radio) {
    const SceneObject* jugador = world.find_with_tag("Player");
    if (!jugador || radio <= 0) return;
    const float alcance = kExplosionAlcance * radio;
    const float distancia = glm::length(jugador->position() - donde);
    if (distancia >= alcance) return;
    // Radius 5 reaches 15 units: at 7.5 the strength is 0.6, and it nears 0.2 just before the
    // cutoff.
    pedir(world, 1.0f - 0.8f * distancia / alcance, kExplosionSegundos);
}
