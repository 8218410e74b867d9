/*
 * Takes hits on a component that is either a receiver owning the health or, with padreRef set, a
 * zone in front of one. A receiver scales the damage, lowers valor and shows a text. A zone hands
 * a head hit to its parent's RecibirDanio, then plays its own sound and text, leaving its own
 * valor untouched.
 */
#include "game/combat/Vida.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/WorldText.h"

using namespace horda;

void Vida::on_create() { audiosource = object().get_component<AudioSource>(); }

void Vida::RecibirDanio(float danio) {
    if (Vida* padre = padreRef.get()) {
        // A hit zone: only a head zone (multiplier exactly 2) passes the hit on, and then
        // always a fixed 100 whatever the weapon did.
        if (multiplicadorDanio != 2.0f) return;
        if (reenviando) {
            // The parents lead back to this zone: the hit would go round for ever.
            world().log().error(describe() + ": padreRef forma un ciclo; se descarta el golpe");
            return;
        }
        {
            // Stays set while the parent works, so a chain leading back here stops at the check
            // above; Fin clears it on leaving the block, even by an exception.
            reenviando = true;
            struct Fin {
                bool& flag;
                ~Fin() { flag = false; }
            } fin{reenviando};
            padre->RecibirDanio(100);
            // Set after the call because a receiver clears this flag on each hit it takes; the
            // other order would lose it.
            padre->golpeEnCabeza = true;
        }
        play_headshot();
        MostrarTextoFlotante();
        return;
    }
    const float d = multiplicadorDanio * danio;
    // Replaced by each hit, not summed, and stored unclamped: 100 at multiplier 1 against valor 30
    // stores 100 and leaves valor 0.
    danioTotal = d;
    golpeEnCabeza = false;
    valor -= d;
    if (valor < 0) valor = 0;
    MostrarTextoFlotante();
}

void Vida::play_headshot() {
    if (audiosource && headshot) audiosource->play_one_shot(headshot);
}

void Vida::MostrarTextoFlotante() {
    if (!textoFlotante) return;
    SceneObject* copia = world().instantiate(textoFlotante, object().position(), quat_identity(), &object());
    const std::string texto = multiplicadorDanio != 1.0f ? "HEAD SHOT" : format_float(valor);
    // The template's root carries the world text.
    if (WorldText* etiqueta = copia->get_component<WorldText>()) {
        etiqueta->text = texto;
    } else {
        world().log().error(describe() + ": la plantilla de texto flotante no tiene WorldText");
    }
}

void Vida::register_type(Registry& r) {
    r.component<Vida>("Vida")
        .field("valor", &Vida::valor)
        .field("padreRef", &Vida::padreRef)
        .field("multiplicadorDanio", &Vida::multiplicadorDanio)
        .field("textoFlotante", &Vida::textoFlotante)
        .field("danioTotal", &Vida::danioTotal)
        .field("golpeEnCabeza", &Vida::golpeEnCabeza)
        .field("audiosource", &Vida::audiosource)
        .field("headshot", &Vida::headshot)
        .op("RecibirDanio", &Vida::RecibirDanio);
}
