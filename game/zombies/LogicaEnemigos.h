#pragma once
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
class World;
class NavAgent;
class Animator;
class Collider;
class AudioSource;
}  // namespace horda
class Vida;
class LogicaJugador;
class PantallaEnemigos;
class ZombisEnJuego;

// One zombie: checks its own health, chases the player along the navmesh, attacks him
// when close and facing him, and dies once. Each frame runs, in this order,
// RevisarVida, Perseguir, RevisarAtaque, EstaDeFrenteJugador, so the attack check uses
// the facing result of the previous frame. Set-up refuses (and leaves the zombie
// inert) a player without Vida or LogicaJugador, a zombie missing one of its
// partners (agent, Vida, animator, collider, audio source) and a level without a
// score holder.
// A zombie standing still (within its agent's stopping distance the crowd stops it, and
// the crowd turns agents only toward their motion) turns toward the player at its
// agent's angular speed, so a player beside or behind it is faced and attacked.
// While the first-play overlay holds the level (PrimeraPartida) it stands where it is.
//
// Level data (template):
//   speed           float   1      agent speed restored after each attack
//   angularSpeed    float   120    agent turning speed restored after each attack
//   danio           float   25     damage of one attack
//   mirando         bool    false  facing result (the first frame's attack check reads it)
//   sonidoAtake     clip    none   played at each attack
//   SonidoDeath     clip    none   played at death
//   puntajePantalla object  null   the object carrying the shared score holder (Puntaje);
//                                  unset (templates cannot name level objects): the level's
//                                  score holder, found at set-up
//   puntoDeMerodeo  vec3    0      kept for level data; nothing reads it
//   cantidadTotal   int     8      kept for level data; nothing reads it
//   CantidadMuertes int     0      kept for level data; nothing changes it
class LogicaEnemigos : public horda::Component {
public:
    static constexpr float kDistanciaAtaque = 2.5f;
    static constexpr float kConoFrente = 0.6f;
    static constexpr float kDuracionAtaque = 1.5f;
    static constexpr float kRetardoDestruir = 3.0f;

    horda::Ref<horda::SceneObject> target;
    horda::Ref<horda::NavAgent> agente;
    horda::Ref<Vida> vida;
    horda::Ref<horda::Animator> animator;
    horda::Ref<horda::Collider> collider;
    horda::Ref<Vida> vidaPlayer;
    horda::Ref<LogicaJugador> logicaPlayer;
    bool vida0 = false;
    bool estaAtacando = false;
    float speed = 1;
    float angularSpeed = 120;
    float danio = 25;
    bool mirando = false;
    horda::Ref<horda::AudioSource> SonidoZombie;
    horda::AudioClipRef sonidoAtake;
    horda::AudioClipRef SonidoDeath;
    bool sumarPuntos = false;
    horda::Ref<horda::SceneObject> puntajePantalla;
    horda::Vec3 puntoDeMerodeo{0};
    int cantidadTotal = 8;
    int CantidadMuertes = 0;
    horda::Ref<PantallaEnemigos> enviarDatos;

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void on_start() override;
    void on_update() override;

    // Its own Vida (the one set-up found, else the object's), or null.
    Vida* vida_propia() const;

    void RevisarVida();
    void Perseguir();
    void AjustarPaso();
    float velocidadAnimacion = -1;  // the animator's speed of the template, read at the first step
    void RevisarAtaque();
    void EstaDeFrenteJugador();
    void Atacar();
    void ReiniciarAtaque();
    void correr();

    // The facing rule on its own: forward f (unit), zombie at z, player at p.
    static bool de_frente(const horda::Vec3& f, const horda::Vec3& z, const horda::Vec3& p);

    static void register_type(horda::Registry& r);

private:
    // Below this speed (m/s) the crowd no longer turns the agent.
    static constexpr float kRapidezParado = 0.05f;
    void girar_hacia_jugador();
    // Set-up found every partner. The operations are also reachable by name (console,
    // level data): before a completed set-up they do nothing instead of using the
    // partners they do not have.
    bool preparado = false;
    bool retenido_ = false;           // standing while the first-play overlay holds the level
    ZombisEnJuego* lista_ = nullptr;  // the world's list of zombies, while it is in it
    void salir_de_lista();
};
