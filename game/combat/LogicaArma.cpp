#include "game/combat/LogicaArma.h"

#include <algorithm>
#include <cmath>

#include "game/combat/Explosion.h"
#include "game/combat/Lanzamiento.h"
#include "game/combat/MarcaDeImpacto.h"
#include "game/combat/MetalBarrel.h"
#include "game/combat/Vida.h"
#include "game/settings/AlmacenAjustes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ImpactSound.h"
#include "platform/character/FirstPersonController.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

using namespace horda;

namespace {

// Spherical interpolation of two positions seen as vectors from the parent's origin:
// the direction turns by the fraction t of the angle between them and the length moves
// linearly. t is clamped to 0..1, so it approaches the target and never overshoots.
Vec3 slerp_vector(const Vec3& from, const Vec3& to, float t) {
    t = clamp01(t);
    const float len_from = glm::length(from);
    const float len_to = glm::length(to);
    if (len_from < 1e-6f || len_to < 1e-6f) return lerp(from, to, t);  // no direction to turn
    const Vec3 a = from / len_from;
    const Vec3 b = to / len_to;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float length = len_from + (len_to - len_from) * t;
    if (angle < 1e-6f) return a * length;
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: any axis perpendicular to them will do.
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? kRight : kUp);
    }
    const Quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return (turn * a) * length;
}

void show(const Ref<SceneObject>& obj, bool visible) {
    if (obj) obj->set_active(visible);
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void LogicaArma::on_start() {
    disparoAuto = false;
    audiosource = object().get_component<AudioSource>();
    animator = object().get_component<Animator>();
    balasRestantes = maximoDeBalas;
    balasEnCartucho = tamanioCartucho;
    invoke("HabilitarArma", kRetardoHabilitar);
    marcaImpacto = world().find_component<MarcaDeImpacto>();
    if (camaraPrincipal) jugador = camaraPrincipal->object().get_component_in_parent<FirstPersonController>();
}

void LogicaArma::on_update() {
    // Auto-fire (a setting): a fire attempt each frame a zombie is under the crosshair, as
    // a held button would make, so the cadence, the lock and the magazine still decide.
    // Not while reloading or empty: the attempt would cancel the reload, or only click.
    const Ajustes& ajustes = AlmacenAjustes::of(world()).ajustes();
    const bool zombi = ajustes.disparo_automatico && !recargando && balasEnCartucho > 0 && zombi_en_la_mira();
    if (disparoAuto || toquePendiente || zombi) RevisarDisparo();
    toquePendiente = false;
    // The player's look speed while aiming (settings), for the weapon in hand.
    if (jugador) jugador->look_scale = estaADS ? AlmacenAjustes::of(world()).ajustes().apuntando : 1.0f;
    if (!estaADS) {
        apuntar(disparoCadera, normal);
        show(miraSprite, false);
        show(miraNormal, true);
    } else {
        apuntar(ADS, zoom);
        if (MiraSniper) {
            show(miraSprite, true);
            show(miraNormal, false);
        }
    }
}

void LogicaArma::on_disable() { toquePendiente = false; }

void LogicaArma::apuntar(const Vec3& posicion, float campo_de_vision) {
    const float t = clamp01(tiempoAuntar * time().delta());
    object().set_local_position(slerp_vector(object().local_position(), posicion, t));
    if (camaraPrincipal) camaraPrincipal->fov = horda::lerp(camaraPrincipal->fov, campo_de_vision, t);
}

void LogicaArma::hacerZoom() { apuntar(ADS, zoom); }

// ---------------------------------------------------------------- firing

void LogicaArma::DispararArma() {
    if (modoDisparo == ModoDeDisparo::SemiAuto || modoDisparo == ModoDeDisparo::FullAuto) RevisarDisparo();
}

void LogicaArma::BotonApretado() {
    disparoAuto = true;
    // A weapon put away keeps no tap (a direct call may still reach it).
    if (is_active_and_enabled()) toquePendiente = true;
}

void LogicaArma::DispararArmaActivada(int) {}

void LogicaArma::RevisarDisparo() {
    // Automatic reload (a setting, off by default): an attempt on an empty magazine with
    // rounds in reserve starts the reload instead of the dry fire, and leaves it running.
    if (balasEnCartucho < 1 && balasRestantes >= 1 &&
        AlmacenAjustes::of(world()).ajustes().recarga_automatica) {
        if (puedeDisparar) Recargar();
        return;
    }
    recargando = false;  // every attempt ends a reload, whatever follows
    if (!puedeDisparar) return;
    if (tiempoNoDisparo) return;
    if (balasEnCartucho < 1) {
        SinBalas();
        return;
    }
    Disparar();
}

void LogicaArma::SinBalas() {
    sonar(SonidoSinBalas);
    tiempoNoDisparo = true;
    ReiniciarTiempoNoDisparo();
}

void LogicaArma::Disparar() {
    if (es(kRpg)) {
        show(proyectilMostrar, false);
        Bazuka();
    }
    if (es(kGranada)) start_routine(Granada());
    sonar(SonidoDisparo);
    tiempoNoDisparo = true;
    const bool sin_destello = es(kGranada) || (MiraSniper && estaADS);
    if (!sin_destello && fuedoDeArma) fuedoDeArma->restart();  // stop, then play from the start
    ReproducirAnimacionDisparo();
    balasEnCartucho -= 1;
    ReiniciarTiempoNoDisparo();
    DisparoDirecto();
}

void LogicaArma::ReproducirAnimacionDisparo() {
    // Read before the magazine count goes down: the last bullet has its own animation.
    animar(es(kPistola) && balasEnCartucho < 2 ? "FireLast" : "Fire");
}

void LogicaArma::ReiniciarTiempoNoDisparo() { start_routine(CadenciaDeDisparo()); }

// The cadence wait, counted in game time. The lock is released at the end of the last
// frame before the one that reaches the due time (taking the current frame time as the
// length of the next frame), so held fire shoots on the first frame at or past it. When
// this shot came on the first frame it could, the wait runs from the previous due time,
// not from this frame: the part of a frame that each wait overran is carried, and held
// fire keeps `ritmoDisparo` on average (a frame at most early or late per shot) instead of
// rounding every interval up to whole frames. A wait of 0 still lasts until the next
// frame; it stands still at time scale 0.
Routine LogicaArma::CadenciaDeDisparo() {
    const double now = time().time();
    const bool seguido = now - cadenciaVence <= time().delta() + 1e-6;
    const double due = (seguido ? cadenciaVence : now) + ritmoDisparo;
    cadenciaVence = due;
    co_await wait_seconds(0);  // resumes after this frame's per-frame steps
    while (time().time() + time().delta() + 1e-6 < due) co_await next_frame();
    tiempoNoDisparo = false;
}

// ---------------------------------------------------------------- reload

void LogicaArma::RevisarRecargar() {
    if (balasRestantes >= 1 && balasEnCartucho < tamanioCartucho) Recargar();
}

void LogicaArma::Recargar() {
    if (recargando) return;
    recargando = true;
    animar("Reload");
    show(proyectilMostrar, true);
}

void LogicaArma::DesenfundarOn() { sonar(SonidoDesenfundar); }
void LogicaArma::CartuchoSaleOn() { sonar(SonidoCartuchoSale); }

void LogicaArma::CartuchoEntraOn() {
    sonar(SonidoCartuchoEntra);
    RecargarMuniciones();
}

void LogicaArma::VacioOn() {
    sonar(SonidoVacio);
    invoke("ReiniciarRecargar", 0.1f);
}

// The magazine is always full afterwards, even when the reserve held fewer bullets
// than were missing: that is how this weapon has always reloaded. A magazine set above
// its size (console) takes nothing back into the reserve, which only ever goes down.
void LogicaArma::RecargarMuniciones() {
    const int missing = std::max(0, tamanioCartucho - balasEnCartucho);
    const int taken = balasRestantes < missing ? balasRestantes : missing;
    balasRestantes = std::max(0, balasRestantes - taken);
    balasEnCartucho = tamanioCartucho;
}

// ---------------------------------------------------------------- projectiles

void LogicaArma::Bazuka() {
    show(proyectilMostrar, false);
    if (SceneObject* rocket = lanzar_hacia_delante(world(), theBullet, object(), speed))
        world().destroy(rocket, 3.0f);
}

// Ends with the weapon object: switched away within the second, no grenade leaves.
Routine LogicaArma::Granada() {
    co_await wait_seconds(1.0f);
    lanzar_hacia_delante(world(), theBullet, object(), speed);
    show(proyectilMostrar, false);
    // The first object tagged "Granada" the search finds, not necessarily this one.
    if (SceneObject* first = world().find_with_tag("Granada")) world().destroy(first, 5.0f);
}

void LogicaArma::Lanzar() {
    instantiatedProjectile = lanzar_cohete(world(), projectile, object(), speed, kCohete);
}

// ---------------------------------------------------------------- direct fire

bool LogicaArma::zombi_en_la_mira() const {
    PhysicsWorld* physics = puntoDeDisparo ? world().system<PhysicsWorld>() : nullptr;
    if (!physics) return false;
    const auto hit = physics->raycast(puntoDeDisparo->position(), puntoDeDisparo->forward());
    return hit && hit->object && hit->object->compare_tag("Enemigo");
}

void LogicaArma::DisparoDirecto() {
    if (!puntoDeDisparo) return;  // no fire point in the level data: no ray
    PhysicsWorld* physics = world().system<PhysicsWorld>();
    if (!physics) return;
    // Closest hit, no reach limit: a zombie across the level is hit as if it were near.
    const auto hit = physics->raycast(puntoDeDisparo->position(), puntoDeDisparo->forward());
    if (!hit || !hit->object) return;
    // A collider on a child of a rigid body belongs to the body's object.
    SceneObject& hit_object = *hit->object;
    // Anything but a zombie sounds as its surface does, where the shot hit (the grenade's
    // and the rocket's rays are no shots).
    if (!hit_object.compare_tag("Enemigo") && !es(kGranada) && !es(kRpg))
        ImpactSound::play_hit(hit->collider ? hit->collider->object() : hit_object, hit->point);
    if (hit_object.compare_tag("Enemigo")) {
        Vida* vida = hit_object.get_component<Vida>();
        if (!vida) {
            // Logged like any component error; only the hit processing ends, the frame's
            // other steps (aiming) still run.
            world().report(*this, "no se encontro el componente vida del enemigo", false);
            return;
        }
        if (es(kGranada)) return;  // the grenade's ray deals no damage and leaves no effect
        CrearEfectoDanio(hit->point, hit_object.rotation());
        // The health that counts: the body's, for a hit zone.
        Vida* cuerpo = vida->padreRef ? vida->padreRef.get() : vida;
        const float antes = cuerpo->valor;
        vida->RecibirDanio(danio);
        if (marcaImpacto) marcaImpacto->Registrar(antes, cuerpo->valor);
    } else if (hit_object.compare_tag("Destructible")) {
        // The barrel of the hit collider's own object (also for the grenade's ray).
        metal = hit->collider->object().get_component<MetalBarrel>();
        if (metal) metal->Explosion();
    } else if (!es(kGranada) && !hit_object.compare_tag("Player")) {
        if (marcaImpacto) marcaImpacto->Pared(hit->point, hit->normal);  // the level keeps the mark
    }
}

void LogicaArma::CrearEfectoDanio(const Vec3& pos, const Quat& rot) {
    if (!efectoDanioPrefabs) return;
    SceneObject* effect = world().instantiate(efectoDanioPrefabs, pos, rot);
    world().destroy(effect, 1.0f);
}

// ---------------------------------------------------------------- helpers

void LogicaArma::sonar(const AudioClipRef& clip) {
    if (audiosource && clip) audiosource->play_one_shot(clip);
}

void LogicaArma::animar(const std::string& estado) {
    if (animator) animator->cross_fade(estado, kFundido);
}

bool LogicaArma::es(const char* nombre) const { return object().name() == nombre; }

// ---------------------------------------------------------------- registration

void LogicaArma::register_type(Registry& r) {
    r.component<LogicaArma>("LogicaArma")
        .field("explotar", &LogicaArma::explotar)
        .field("theBullet", &LogicaArma::theBullet)
        .field("explosion", &LogicaArma::explosion)
        .field("projectile", &LogicaArma::projectile)
        .field("instantiatedProjectile", &LogicaArma::instantiatedProjectile)
        .field("proyectilMostrar", &LogicaArma::proyectilMostrar)
        .field("speed", &LogicaArma::speed)
        .field("animator", &LogicaArma::animator)
        .field("audiosource", &LogicaArma::audiosource)
        .field("tiempoNoDisparo", &LogicaArma::tiempoNoDisparo)
        .field("puedeDisparar", &LogicaArma::puedeDisparar)
        .field("recargando", &LogicaArma::recargando)
        .field("fuedoDeArma", &LogicaArma::fuedoDeArma)
        .field("camaraPrincipal", &LogicaArma::camaraPrincipal)
        .field("puntoDeDisparo", &LogicaArma::puntoDeDisparo)
        .field("efectoDanioPrefabs", &LogicaArma::efectoDanioPrefabs)
        .field("SonidoDisparo", &LogicaArma::SonidoDisparo)
        .field("SonidoSinBalas", &LogicaArma::SonidoSinBalas)
        .field("SonidoCartuchoEntra", &LogicaArma::SonidoCartuchoEntra)
        .field("SonidoCartuchoSale", &LogicaArma::SonidoCartuchoSale)
        .field("SonidoVacio", &LogicaArma::SonidoVacio)
        .field("SonidoDesenfundar", &LogicaArma::SonidoDesenfundar)
        .field("modoDisparo", &LogicaArma::modoDisparo)
        .field("danio", &LogicaArma::danio)
        .field("ritmoDisparo", &LogicaArma::ritmoDisparo)
        .field("balasRestantes", &LogicaArma::balasRestantes)
        .field("balasEnCartucho", &LogicaArma::balasEnCartucho)
        .field("tamanioCartucho", &LogicaArma::tamanioCartucho)
        .field("maximoDeBalas", &LogicaArma::maximoDeBalas)
        .field("estaADS", &LogicaArma::estaADS)
        .field("disparoCadera", &LogicaArma::disparoCadera)
        .field("ADS", &LogicaArma::ADS)
        .field("tiempoAuntar", &LogicaArma::tiempoAuntar)
        .field("zoom", &LogicaArma::zoom)
        .field("normal", &LogicaArma::normal)
        .field("click", &LogicaArma::click)
        .field("MiraSniper", &LogicaArma::MiraSniper)
        .field("miraSprite", &LogicaArma::miraSprite)
        .field("miraNormal", &LogicaArma::miraNormal)
        .field("metal", &LogicaArma::metal)
        .field("disparoAuto", &LogicaArma::disparoAuto)
        .op("DispararArma", &LogicaArma::DispararArma)
        .op("BotonApretado", &LogicaArma::BotonApretado)
        .op("BotonSuelto", &LogicaArma::BotonSuelto)
        .op("BotonApretadoADS", &LogicaArma::BotonApretadoADS)
        .op("BotonSueltoADS", &LogicaArma::BotonSueltoADS)
        .op("RevisarRecargar", &LogicaArma::RevisarRecargar)
        .op("DispararArmaActivada", &LogicaArma::DispararArmaActivada)
        .op("hacerZoom", &LogicaArma::hacerZoom)
        .op("DesenfundarOn", &LogicaArma::DesenfundarOn)
        .op("CartuchoSaleOn", &LogicaArma::CartuchoSaleOn)
        .op("CartuchoEntraOn", &LogicaArma::CartuchoEntraOn)
        .op("VacioOn", &LogicaArma::VacioOn)
        .op("RecargarMuniciones", &LogicaArma::RecargarMuniciones)
        .op("HabilitarArma", &LogicaArma::HabilitarArma)
        .op("ReiniciarRecargar", &LogicaArma::ReiniciarRecargar)
        .op("ReproducirAnimacionDisparo", &LogicaArma::ReproducirAnimacionDisparo)
        .op("Bazuka", &LogicaArma::Bazuka)
        .op("Lanzar", &LogicaArma::Lanzar);
}
