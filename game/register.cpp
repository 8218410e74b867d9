/*
 * Connects the game to the engine in two steps. register_game_types hands one shared registry to
 * the static register_type of each component listed, which adds its own type name, fields and
 * operations; no component has to exist for this. install_game_services works on a world instead
 * and gives it the objects that components share while a level runs. The two do not call each
 * other: the first fills a registry, the second has to run for every world that needs the
 * services.
 */
#include "game/register.h"

#include "game/ads/Anuncio.h"
#include "game/bot/BotJugador.h"
#include "game/combat/BulletsDamage.h"
#include "game/combat/CajaMunicion.h"
#include "game/combat/ControladorDeArmas.h"
#include "game/combat/Disparador.h"
#include "game/combat/Explosion.h"
#include "game/combat/ExplotarProyectible.h"
#include "game/combat/Granada.h"
#include "game/combat/LanzadorProyectil.h"
#include "game/combat/LogicaArma.h"
#include "game/combat/LuzExplosion.h"
#include "game/combat/ManchaDeSangre.h"
#include "game/combat/MarcaDeImpacto.h"
#include "game/combat/MetalBarrel.h"
#include "game/combat/PrefabShooting.h"
#include "game/combat/RotacionArma.h"
#include "game/combat/TextoFlotante.h"
#include "game/combat/Vida.h"
#include "game/controls/AFPC_Cam.h"
#include "game/controls/AsistenciaMira.h"
#include "game/controls/AvisoControl.h"
#include "game/controls/BalanceDeArma.h"
#include "game/controls/CamerShake.h"
#include "game/controls/ControlJoystyck.h"
#include "game/controls/FPSCamera.h"
#include "game/controls/FPSControllerCustom.h"
#include "game/controls/FPS_Camera.h"
#include "game/controls/FixedTouchField.h"
#include "game/controls/MovBalanceo.h"
#include "game/controls/MoveCamera.h"
#include "game/controls/Swiper.h"
#include "game/controls/TextoControles.h"
#include "game/controls/TouchPad.h"
#include "game/controls/Vibracion.h"
#include "game/flow/Cargando.h"
#include "game/flow/CargarGuardar.h"
#include "game/flow/ComprarArmas.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/ControladorEscenas.h"
#include "game/flow/Datos.h"
#include "game/flow/OTRO.h"
#include "game/flow/PAUSA.h"
#include "game/flow/ProgressWriter.h"
#include "game/flow/Reinicar.h"
#include "game/flow/SliderArmas.h"
#include "game/menus/ControladorPaneles.h"
#include "game/menus/ControladorSonido.h"
#include "game/menus/Enlaces.h"
#include "game/menus/EpisodioElegido.h"
#include "game/menus/PanelAjustes.h"
#include "game/menus/PanelControles.h"
#include "game/menus/Paneles.h"
#include "game/menus/TextoMenu.h"
#include "game/menus/VolverAtras.h"
#include "game/player/AjustesHUD.h"
#include "game/player/ControlPlayer.h"
#include "game/player/EditorHUD.h"
#include "game/player/IndicadorDanio.h"
#include "game/player/IndicadorMunicion.h"
#include "game/player/LogicaJugador.h"
#include "game/player/MarcaArmaEnMano.h"
#include "game/player/PantallaBalas.h"
#include "game/player/PantallaEnemigos.h"
#include "game/player/PantallaVida.h"
#include "game/player/PrimeraPartida.h"
#include "game/player/Puntaje.h"
#include "game/player/Timer.h"
#include "game/props/Linterna.h"
#include "game/props/LuzIntermitente.h"
#include "game/props/OpenDoor.h"
#include "game/props/WallSelector.h"
#include "game/props/destruction.h"
#include "game/settings/AlmacenAjustes.h"
#include "game/zombies/EnemigosGenerador.h"
#include "game/zombies/GeneradorDeEnemigos.h"
#include "game/zombies/LogicaEnemigos.h"
#include "game/zombies/ReaccionGolpe.h"
#include "game/zombies/ZombisEnJuego.h"
#include "platform/core/World.h"

namespace horda {

// One line per game component type.
void register_game_types(Registry& registry) {
    // A new component needs both its include above and a line here, since including the header
    // registers nothing. The names used in level data are the strings inside each register_type,
    // such as "Timer", so renaming a C++ class leaves them unchanged unless that string is edited
    // too.
    Vida::register_type(registry);
    Explosion::register_type(registry);
    ExplotarProyectible::register_type(registry);
    Granada::register_type(registry);
    LanzadorProyectil::register_type(registry);
    LuzExplosion::register_type(registry);
    ManchaDeSangre::register_type(registry);
    Disparador::register_type(registry);
    PrefabShooting::register_type(registry);
    MetalBarrel::register_type(registry);
    BulletsDamage::register_type(registry);
    destruction::register_type(registry);
    CajaMunicion::register_type(registry);
    ControlJoystyck::register_type(registry);
    FPSCamera::register_type(registry);
    FPS_Camera::register_type(registry);
    MoveCamera::register_type(registry);
    Swiper::register_type(registry);
    BalanceDeArma::register_type(registry);
    MovBalanceo::register_type(registry);
    CamerShake::register_type(registry);
    FixedTouchField::register_type(registry);
    FPSControllerCustom::register_type(registry);
    TouchPad::register_type(registry);
    AFPC_Cam::register_type(registry);
    TextoControles::register_type(registry);
    AvisoControl::register_type(registry);
    ControlJuego::register_type(registry);
    Datos::register_type(registry);
    OTRO::register_type(registry);
    CargarGuardar::register_type(registry);
    Cargando::register_type(registry);
    ControladorEscenas::register_type(registry);
    Reinicar::register_type(registry);
    PAUSA::register_type(registry);
    ComprarArmas::register_type(registry);
    SliderArmas::register_type(registry);
    ControladorPaneles::register_type(registry);
    Paneles::register_type(registry);
    ControladorSonido::register_type(registry);
    Enlaces::register_type(registry);
    EpisodioElegido::register_type(registry);
    Anuncio::register_type(registry);
    TextoFlotante::register_type(registry);
    LogicaJugador::register_type(registry);
    // This also registers the operation "updateTimer", the same name Timer passes to invoke to
    // schedule its next tick; the two strings have to stay equal.
    Timer::register_type(registry);
    ControlPlayer::register_type(registry);
    // Puntaje holds a reference to EnemigosGenerador, which is registered further down, so the
    // list does not place a referenced type before the one that refers to it.
    Puntaje::register_type(registry);
    PantallaBalas::register_type(registry);
    // This readout, like Puntaje and PantallaVida, is written late in the frame because its own
    // frame_phase returns Late; its position in this list does not decide that.
    PantallaEnemigos::register_type(registry);
    PantallaVida::register_type(registry);
    LogicaArma::register_type(registry);
    ControladorDeArmas::register_type(registry);
    RotacionArma::register_type(registry);
    LogicaEnemigos::register_type(registry);
    ReaccionGolpe::register_type(registry);
    EnemigosGenerador::register_type(registry);
    GeneradorDeEnemigos::register_type(registry);
    BotJugador::register_type(registry);
    MarcaDeImpacto::register_type(registry);
    IndicadorDanio::register_type(registry);
    // Only game types are listed. The Light that LuzIntermitente needs on its object belongs to
    // the platform and has no line here.
    LuzIntermitente::register_type(registry);
    Linterna::register_type(registry);
    OpenDoor::register_type(registry);
    // WallSelector has a list of AssetSelector as a field. AssetSelector is a plain record, not a
    // component: it describes its fields in register_record and therefore gets no line of its own.
    WallSelector::register_type(registry);
    PanelAjustes::register_type(registry);
    TextoMenu::register_type(registry);
    VolverAtras::register_type(registry);
    IndicadorMunicion::register_type(registry);
    MarcaArmaEnMano::register_type(registry);
    // "Ocultar" is registered as an operation because PrimeraPartida schedules it by that name.
    // The component also reads the settings store of its world when it starts, so it depends on
    // install_game_services having run for that world.
    PrimeraPartida::register_type(registry);
    AjustesHUD::register_type(registry);
    EditorHUD::register_type(registry);
    AsistenciaMira::register_type(registry);
    Vibracion::register_type(registry);
    PanelControles::register_type(registry);
}

// One line per game service.
void install_game_services(World& world) {
    // The world takes ownership of each service through the unique_ptr. The first two are also
    // given the world itself, so they belong to this one and cannot be shared with another.
    world.add_system(std::make_unique<ProgressWriter>(world));
    // add_system hands back the service just installed, so aplicar runs on the very store the
    // world holds. It has to be in place before components ask for it: PrimeraPartida, for one,
    // looks at primera_partida_vista even before its own set-up.
    world.add_system(std::make_unique<AlmacenAjustes>(world)).aplicar();
    world.add_system(std::make_unique<ZombisEnJuego>());
}

}  // namespace horda
