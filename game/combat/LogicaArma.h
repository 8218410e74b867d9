#pragma once
#include <string>

#include "game/combat/ModoDeDisparo.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace horda {

class Explosion;
class MetalBarrel;

// One first-person weapon: enabling delay, fire lock and cadence wait, magazine and
// reserve, reload, shot sounds and animations, muzzle flash, aiming down sights, and the
// direct-fire ray of every shot. Lives on a weapon object, a child of the weapon holder.
//
// Level-data keys (default in brackets; "-" = none, set per weapon):
//   explotar -, theBullet -, explosion -, projectile -, proyectilMostrar -, speed [20],
//   fuedoDeArma - (muzzle flash), camaraPrincipal -, puntoDeDisparo - (fire point),
//   efectoDanioPrefabs - (impact effect template),
//   SonidoDisparo, SonidoSinBalas, SonidoCartuchoEntra, SonidoCartuchoSale, SonidoVacio,
//   SonidoDesenfundar - (clips), modoDisparo [FullAuto], danio [20], ritmoDisparo [0],
//   tamanioCartucho [12], maximoDeBalas [100], disparoCadera [0,0,0], ADS [0,0,0],
//   tiempoAuntar [0], zoom [0], normal [0], click [0], MiraSniper [false], miraSprite -,
//   miraNormal -.
// Three weapon objects are recognised by name: "arms@rpg", "arms@grenade", "arms@bpPistol".
class LogicaArma : public Component {
public:
    static constexpr const char* kRpg = "arms@rpg";
    static constexpr const char* kGranada = "arms@grenade";
    static constexpr const char* kPistola = "arms@bpPistol";
    static constexpr float kRetardoHabilitar = 0.5f;
    static constexpr float kFundido = 0.1f;  // cross-fade into Fire / FireLast / Reload, fixed time

    Ref<SceneObject> explotar;  // read by nothing
    Prefab theBullet;           // rocket and grenade
    Ref<Explosion> explosion;   // read by nothing
    Prefab projectile;
    Ref<SceneObject> instantiatedProjectile;
    Ref<SceneObject> proyectilMostrar;
    int speed = 20;
    // SEAM: the animation controller and audio source of the weapon object; the calls go
    // through WeaponPlatformSeam until those layers land.
    Ref<SceneObject> animator;
    Ref<SceneObject> audiosource;
    bool tiempoNoDisparo = false;  // fire lock
    bool puedeDisparar = false;
    bool recargando = false;
    // "Referencia de Objetos"
    Ref<SceneObject> fuedoDeArma;      // SEAM: particle effect
    Ref<SceneObject> camaraPrincipal;  // SEAM: camera
    Ref<SceneObject> puntoDeDisparo;
    Prefab efectoDanioPrefabs;
    // "Referencia Sonido" (SEAM: clip names; empty plays nothing)
    std::string SonidoDisparo;
    std::string SonidoSinBalas;
    std::string SonidoCartuchoEntra;
    std::string SonidoCartuchoSale;
    std::string SonidoVacio;
    std::string SonidoDesenfundar;
    // "Atributos de Arma"
    ModoDeDisparo modoDisparo = ModoDeDisparo::FullAuto;
    float danio = 20;
    float ritmoDisparo = 0;
    int balasRestantes = 0;
    int balasEnCartucho = 0;
    int tamanioCartucho = 12;
    int maximoDeBalas = 100;
    bool estaADS = false;
    Vec3 disparoCadera{0};
    Vec3 ADS{0};
    float tiempoAuntar = 0;
    float zoom = 0;
    float normal = 0;
    int click = 0;  // read by nothing
    bool MiraSniper = false;
    Ref<SceneObject> miraSprite;
    Ref<SceneObject> miraNormal;
    Ref<MetalBarrel> metal;  // the barrel most recently hit by this weapon's ray
    bool disparoAuto = false;

    void on_start() override;
    void on_update() override;

    // On-screen buttons.
    void DispararArma();
    void BotonApretado() { disparoAuto = true; }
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
    void CrearEfectoDanio(const Vec3& pos, const Quat& rot);
    void Bazuka();

    static void register_type(Registry& r);

private:
    void RevisarDisparo();
    void Disparar();
    void SinBalas();
    void ReiniciarTiempoNoDisparo();
    void Recargar();
    void DisparoDirecto();
    Routine CadenciaDeDisparo();
    Routine Granada();

    void sonar(const std::string& clip);
    void animar(const std::string& estado);
    void apuntar(const Vec3& posicion, float campo_de_vision);
    bool es(const char* nombre) const;
};

}  // namespace horda
