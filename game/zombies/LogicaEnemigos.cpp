#include "game/zombies/LogicaEnemigos.h"

#include <algorithm>

#include "game/combat/Vida.h"
#include "game/player/IndicadorDanio.h"
#include "game/player/LogicaJugador.h"
#include "game/player/PantallaEnemigos.h"
#include "game/player/PrimeraPartida.h"
#include "game/player/Puntaje.h"
#include "game/zombies/ZombisEnJuego.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"

using namespace horda;

void LogicaEnemigos::on_enable() {
    if (lista_) return;
    lista_ = &ZombisEnJuego::of(world());
    lista_->entrar(*this);
}

void LogicaEnemigos::on_disable() { salir_de_lista(); }

// A set-up that raised leaves the logic inert: it is torn down without on_disable.
void LogicaEnemigos::on_destroy() { salir_de_lista(); }

void LogicaEnemigos::salir_de_lista() {
    if (!lista_) return;
    lista_->salir(*this);
    lista_ = nullptr;
}

Vida* LogicaEnemigos::vida_propia() const {
    if (vida && !vida->pending_destroy()) return vida.get();  // found at set-up: no search
    return object().get_component<Vida>();
}

void LogicaEnemigos::on_start() {
    SonidoZombie = object().get_component<AudioSource>();
    target = world().find_with_tag("Player");
    enviarDatos = world().find_component<PantallaEnemigos>();
    if (!target) throw ComponentError("no hay ningun objeto con la etiqueta Player");
    vidaPlayer = target->get_component<Vida>();
    if (!vidaPlayer) throw ComponentError("El objeto Jugador no tiene componente vida");
    logicaPlayer = target->get_component<LogicaJugador>();
    if (!logicaPlayer) throw ComponentError("el objeto juagdor no tiene componente logicajugador");
    agente = object().get_component<NavAgent>();
    vida = object().get_component<Vida>();
    animator = object().get_component<Animator>();
    collider = object().get_component<Collider>();
    // A template missing a partner would fail later in the middle of a death or an
    // attack; refuse it here, once, with a clear message.
    if (!agente || !vida || !animator || !collider || !SonidoZombie)
        throw ComponentError(
            "la plantilla del zombi necesita agente de navegacion, Vida, animador, colisionador y "
            "fuente de audio");
    // A template cannot name an object of the level it will be copied into: without
    // a score object of its own, the zombie takes the level's score holder (the
    // holder the first score component shows, or that component itself).
    if (!puntajePantalla) {
        if (Puntaje* p = world().find_component<Puntaje>())
            puntajePantalla = p->puntaje ? &p->puntaje->object() : &p->object();
    }
    if (!puntajePantalla || !puntajePantalla->get_component<Puntaje>())
        throw ComponentError(
            "puntajePantalla no tiene componente Puntaje y no hay ningun Puntaje en la escena");
    // Set last, so any throw above leaves it false and the guarded methods below return before
    // touching a missing partner.
    preparado = true;
}

// Death comes first, so a zombie killed since the last frame neither moves nor hits in this one.
// Facing comes last, so RevisarAtaque() works with the value of mirando from the previous frame.
void LogicaEnemigos::on_update() {
    RevisarVida();
    Perseguir();
    RevisarAtaque();
    EstaDeFrenteJugador();
}

void LogicaEnemigos::RevisarVida() {
    if (!preparado || vida0) return;
    if (vida->valor > 0) return;
    sumarPuntos = true;
    if (puntajePantalla)
        if (Puntaje* p = puntajePantalla->get_component<Puntaje>()) p->valor += 1.0f;
    sumarPuntos = false;
    vida0 = true;
    agente->is_stopped = true;
    collider->set_enabled(false);
    // Which death it plays: a head shot snaps the head back, else it falls on its face or
    // its back, one or the other at random.
    animator->set_bool("cabeza", vida->golpeEnCabeza);
    animator->set_bool("deFrente", world().random().range_int(0, 2) == 1);
    animator->set_trigger("dead");
    SonidoZombie->play_one_shot(SonidoDeath);
    if (logicaPlayer) logicaPlayer->CantidadMuertes += 1;
    world().destroy(&object(), kRetardoDestruir);
}

void LogicaEnemigos::Perseguir() {
    if (!preparado || !target || !logicaPlayer) return;  // the player object was destroyed
    if (vida0 || logicaPlayer->vida0) return;
    // The first-play overlay holds the level: stand until it goes.
    const bool retenido = PrimeraPartida::retiene(world());
    if (retenido != retenido_) {
        retenido_ = retenido;
        agente->is_stopped = retenido;
    }
    if (retenido) return;
    agente->set_destination(target->position());
    girar_hacia_jugador();
    AjustarPaso();
}

// Turns the zombie by hand when it is almost standing still, for example beside the player, where
// the agent has no movement to turn it along. Without this it might never face the player, and
// RevisarAtaque() requires that.
void LogicaEnemigos::girar_hacia_jugador() {
    const Vec3 v = agente->velocity();
    if (glm::length(Vec3(v.x, 0, v.z)) > kRapidezParado) return;  // walking: the crowd turns it
    Vec3 hacia = target->position() - object().position();
    // Only the horizontal direction counts, so the zombie does not tilt towards a player on higher
    // or lower ground.
    hacia.y = 0;
    const float largo = glm::length(hacia);
    // Right above or below the player there is no direction to turn to, and the division below
    // would blow up.
    if (largo < 1e-4f) return;
    // The agent's angular speed: the template's, the restored one, or 0 during an attack.
    object().set_rotation(rotate_towards(object().rotation(), quat_look_rotation(hacia / largo),
                                         agente->angular_speed * time().delta()));
}

// The walk and run clips at the pace the agent really moves (a big zombie's longer legs
// step slower), so the feet do not slide.
void LogicaEnemigos::AjustarPaso() {
    // A negative value means not yet recorded. The animator's own speed is taken once, before the
    // lines below overwrite it.
    if (velocidadAnimacion < 0) velocidadAnimacion = animator->speed;
    const float paso = animator->ground_speed() * object().local_scale().y;
    if (paso <= 0) {
        animator->speed = velocidadAnimacion;  // attacking, dying: the template's pace
        return;
    }
    const Vec3 v = agente->velocity();
    // With a clip speed of 1.5 and a scale of 1.2, paso is 1.8; an agent moving at 0.9 then plays
    // the clip at 0.5. The limits keep a blocked zombie from freezing in mid-step and a fast one
    // from flickering.
    animator->speed = std::clamp(glm::length(Vec3(v.x, 0, v.z)) / paso, 0.3f, 2.5f);
}

void LogicaEnemigos::RevisarAtaque() {
    if (!preparado || !target || !logicaPlayer || !vidaPlayer) return;
    // estaAtacando holds back the next hit, so damage falls once per attack and not once per
    // frame.
    if (vida0 || estaAtacando || logicaPlayer->vida0) return;
    const float d = glm::distance(target->position(), object().position());
    if (d <= kDistanciaAtaque && mirando) Atacar();
}

// Compares the cosine of the angle between the forward vector f and the direction from z to p with
// kConoFrente; f must have unit length. Facing +Z, a player straight ahead gives 1 and one
// directly to the side gives 0. Height is included, so a large difference in level lowers the
// result. At the same position the direction is zero, which gives 0 instead of dividing by zero.
bool LogicaEnemigos::de_frente(const Vec3& f, const Vec3& z, const Vec3& p) {
    const Vec3 diff = p - z;
    const float len = glm::length(diff);
    const Vec3 u = len > 0.00001f ? diff / len : Vec3(0);
    return glm::dot(f, u) >= kConoFrente;
}

void LogicaEnemigos::EstaDeFrenteJugador() {
    // The player found at set-up (a search by tag per zombie and frame cost as much as
    // the rest of the zombie); without it, the search as before set-up.
    SceneObject* player = target ? target.get() : world().find_with_tag("Player");
    if (!player) return;
    mirando = de_frente(object().forward(), object().position(), player->position());
}

// The damage lands at the start of the attack, not at the end of the animation, so stepping back
// afterwards does not avoid it.
void LogicaEnemigos::Atacar() {
    if (!preparado || !logicaPlayer || !vidaPlayer) return;
    logicaPlayer->mostrarSangre();
    IndicadorDanio::avisar(world(), object().position());  // the HUD shows where the hit came from
    vidaPlayer->RecibirDanio(danio);
    agente->speed = 0;
    // girar_hacia_jugador() turns by this same value, so zero stops the manual turning as well as
    // the agent's.
    agente->angular_speed = 0;
    estaAtacando = true;
    animator->set_bool("Atacar", true);
    SonidoZombie->play_one_shot(sonidoAtake);
    // Called by name, so the text must match the operation registered in register_type().
    invoke("ReiniciarAtaque", kDuracionAtaque);
}

void LogicaEnemigos::ReiniciarAtaque() {
    if (!preparado) return;
    estaAtacando = false;
    // Restores from this component's own fields, not from what the agent had before the attack, so
    // a speed set only on the agent is lost after the first hit.
    agente->speed = speed;
    agente->angular_speed = angularSpeed;
}

void LogicaEnemigos::correr() {
    // The animator is looked up in on_start(), so a call before that does nothing.
    if (animator) animator->set_bool("correr", true);
}

void LogicaEnemigos::register_type(Registry& r) {
    r.component<LogicaEnemigos>("LogicaEnemigos")
        .field("target", &LogicaEnemigos::target)
        .field("vida0", &LogicaEnemigos::vida0)
        .field("estaAtacando", &LogicaEnemigos::estaAtacando)
        .field("speed", &LogicaEnemigos::speed)
        .field("angularSpeed", &LogicaEnemigos::angularSpeed)
        .field("danio", &LogicaEnemigos::danio)
        .field("mirando", &LogicaEnemigos::mirando)
        .field("sonidoAtake", &LogicaEnemigos::sonidoAtake)
        .field("SonidoDeath", &LogicaEnemigos::SonidoDeath)
        .field("sumarPuntos", &LogicaEnemigos::sumarPuntos)
        .field("puntajePantalla", &LogicaEnemigos::puntajePantalla)
        .field("puntoDeMerodeo", &LogicaEnemigos::puntoDeMerodeo)
        .field("cantidadTotal", &LogicaEnemigos::cantidadTotal)
        .field("CantidadMuertes", &LogicaEnemigos::CantidadMuertes)
        .op("RevisarVida", &LogicaEnemigos::RevisarVida)
        .op("Perseguir", &LogicaEnemigos::Perseguir)
        .op("RevisarAtaque", &LogicaEnemigos::RevisarAtaque)
        .op("EstaDeFrenteJugador", &LogicaEnemigos::EstaDeFrenteJugador)
        .op("Atacar", &LogicaEnemigos::Atacar)
        .op("ReiniciarAtaque", &LogicaEnemigos::ReiniciarAtaque)
        .op("correr", &LogicaEnemigos::correr);
}
