#pragma once
#include <string>

#include "game/combat/ModoDeDisparo.h"
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace horda {
class Animator;
class AudioSource;
class Camera;
class FirstPersonController;
class ParticleSystem;
class Registry;
class RigidBody;
class SceneObject;
}  // namespace horda
class Explosion;
class MarcaDeImpacto;
class MetalBarrel;

// One first-person weapon: enabling delay, fire lock and cadence wait, magazine and
// reserve, reload, shot sounds and animations, muzzle flash, aiming down sights, and the
// direct-fire ray of every shot. Lives on a weapon object, a child of the weapon holder,
// beside the weapon's Animator (controller "weapon": states "Fire", "FireLast", "Reload";
// its clips raise DesenfundarOn, CartuchoSaleOn, CartuchoEntraOn, VacioOn) and its
// AudioSource, on which every sound plays as a one-shot.
//
// Level data (default in brackets; "-" = none, set per weapon):
//   explotar -, theBullet - (template), explosion -, projectile - (template),
//   proyectilMostrar - (object), speed [20],
//   fuedoDeArma - (ParticleSystem: the muzzle flash), camaraPrincipal - (Camera),
//   puntoDeDisparo - (object: the fire point), efectoDanioPrefabs - (impact template),
//   SonidoDisparo, SonidoSinBalas, SonidoCartuchoEntra, SonidoCartuchoSale, SonidoVacio,
//   SonidoDesenfundar - (clips), modoDisparo [FullAuto], danio [20], ritmoDisparo [0],
//   tamanioCartucho [12], maximoDeBalas [100], disparoCadera [0,0,0], ADS [0,0,0],
//   tiempoAuntar [0], zoom [0], normal [0], click [0], MiraSniper [false],
//   miraSprite - (object), miraNormal - (object), metal - (the barrel last hit).
// Three weapon objects are recognised by name: "arms@rpg", "arms@grenade", "arms@bpPistol".
// A shot that damages a zombie shows the scene's hit marker (MarcaDeImpacto), a kill its
// kill marker.
class LogicaArma : public horda::Component {
public:
    static constexpr const char* kRpg = "arms@rpg";
    static constexpr const char* kGranada = "arms@grenade";
    static constexpr const char* kPistola = "arms@bpPistol";
    static constexpr const char* kCohete = "rocket (1)(Clone)";  // what Lanzar removes
    static constexpr float kRetardoHabilitar = 0.5f;
    static constexpr float kFundido = 0.1f;  // cross-fade into Fire / FireLast / Reload, fixed time

    horda::Ref<horda::SceneObject> explotar;  // read by nothing
    horda::Prefab theBullet;                  // rocket and grenade
    horda::Ref<Explosion> explosion;          // read by nothing
    horda::Prefab projectile;
    horda::Ref<horda::RigidBody> instantiatedProjectile;  // the last projectile launched
    horda::Ref<horda::SceneObject> proyectilMostrar;
    int speed = 20;
    horda::Ref<horda::Animator> animator;        // taken from the weapon object before its first frame
    horda::Ref<horda::AudioSource> audiosource;  // likewise
    bool tiempoNoDisparo = false;                // fire lock
    bool puedeDisparar = false;
    bool recargando = false;
    // "Referencia de Objetos"
    horda::Ref<horda::ParticleSystem> fuedoDeArma;  // muzzle flash
    horda::Ref<horda::Camera> camaraPrincipal;
    horda::Ref<horda::SceneObject> puntoDeDisparo;
    horda::Prefab efectoDanioPrefabs;
    // "Referencia Sonido" (a clip that is not set plays nothing)
    horda::AudioClipRef SonidoDisparo;
    horda::AudioClipRef SonidoSinBalas;
    horda::AudioClipRef SonidoCartuchoEntra;
    horda::AudioClipRef SonidoCartuchoSale;
    horda::AudioClipRef SonidoVacio;
    horda::AudioClipRef SonidoDesenfundar;
    // "Atributos de Arma"
    ModoDeDisparo modoDisparo = ModoDeDisparo::FullAuto;
    float danio = 20;
    float ritmoDisparo = 0;
    int balasRestantes = 0;
    int balasEnCartucho = 0;
    int tamanioCartucho = 12;
    int maximoDeBalas = 100;
    bool estaADS = false;
    horda::Vec3 disparoCadera{0};
    horda::Vec3 ADS{0};
    float tiempoAuntar = 0;
    float zoom = 0;
    float normal = 0;
    int click = 0;  // read by nothing
    bool MiraSniper = false;
    horda::Ref<horda::SceneObject> miraSprite;
    horda::Ref<horda::SceneObject> miraNormal;
    horda::Ref<MetalBarrel> metal;  // the barrel most recently hit by this weapon's ray
    bool disparoAuto = false;

    void on_start() override;
    void on_update() override;
    // The shot's ray from the fire point meets a zombie first.
    bool zombi_en_la_mira() const;
    void on_disable() override;

    // On-screen buttons.
    void DispararArma();
    void BotonApretado();
    void BotonSuelto() { disparoAuto = false; }
    void BotonApretadoADS() { estaADS = !estaADS; }
    void BotonSueltoADS() { estaADS = false; }
    void RevisarRecargar();
    void DispararArmaActivada(int idarmas);
    void hacerZoom();

    // Animation events.
    void DesenfundarOn();
    void CartuchoSaleOn();
    void CartuchoEntraOn();
    void VacioOn();
    void RecargarMuniciones();

    // Delayed calls by name.
    void HabilitarArma() { puedeDisparar = true; }
    void ReiniciarRecargar() { recargando = false; }

    virtual void ReproducirAnimacionDisparo();
    void CrearEfectoDanio(const horda::Vec3& pos, const horda::Quat& rot);
    void Bazuka();
    // A rocket from `projectile` that does not collide with the collider of the weapon's
    // root object; the first "rocket (1)(Clone)" is destroyed 3 s later.
    void Lanzar();

    static void register_type(horda::Registry& r);

private:
    void RevisarDisparo();
    void Disparar();
    void SinBalas();
    void ReiniciarTiempoNoDisparo();
    void Recargar();
    void DisparoDirecto();
    horda::Routine CadenciaDeDisparo();
    horda::Routine Granada();

    void sonar(const horda::AudioClipRef& clip);
    void animar(const std::string& estado);
    void apuntar(const horda::Vec3& posicion, float campo_de_vision);
    bool es(const char* nombre) const;

    // A press of the fire button not yet answered by a fire attempt: a tap whose press
    // and release reach the weapon in the same frame still fires once.
    bool toquePendiente = false;
    // When the last cadence wait was due (game time): held fire counts the next wait from
    // there rather than from the frame that fired, so waits that end between two frames do
    // not add up and the weapon keeps its cadence on average.
    double cadenciaVence = -1e9;
    // The HUD's hit marker (the first in the scene), found before the first frame.
    horda::Ref<MarcaDeImpacto> marcaImpacto;
    horda::Ref<horda::FirstPersonController> jugador;  // the player who holds the weapon (look while aiming)
};
