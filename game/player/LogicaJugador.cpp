#include "game/player/LogicaJugador.h"

#include <charconv>

#include "game/ads/Anuncio.h"
#include "game/combat/Vida.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "game/flow/PAUSA.h"
#include "game/player/Puntaje.h"
#include "game/zombies/EnemigosGenerador.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace horda;

Ref<LogicaJugador> LogicaJugador::controlPlayer;

std::string LogicaJugador::reward_tier(int kills, const std::string& current) {
    // Kills 5 to 8 keep whatever stood before: "1000" only if the count was exactly 4
    // on some frame. The tier never lowers the reward.
    if (kills >= 20) return "5000";
    if (kills >= 16) return "4000";
    if (kills >= 12) return "3000";
    if (kills >= 9) return "2000";
    if (kills == 4) return "1000";
    return current;
}

// The whole text must be one number that fits an int: "+3000" gives 3000, while an empty text, a
// lone "+", "3000x" or an overflowing number gives nullopt.
std::optional<int> LogicaJugador::parse_reward(const std::string& text) {
    int v = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;  // from_chars takes '-' but not '+'
    const auto [p, ec] = std::from_chars(begin, end, v);
    if (begin == end || ec != std::errc() || p != end) return std::nullopt;
    return v;
}

// An unreadable reward counts as 0 with a log line, so the result screen still completes.
int LogicaJugador::reward_value() const {
    if (const auto r = parse_reward(recompensa)) return *r;
    world().log().error(describe() + ": la recompensa '" + recompensa +
                        "' no es un numero entero; se cuenta 0");
    return 0;
}

void LogicaJugador::on_create() {
    if (!controlPlayer) {
        controlPlayer = this;
    } else {
        world().destroy(this);
    }
    SceneObject* control = world().find("ControlJuego");
    controlJuego = control ? control->get_component<ControlJuego>() : nullptr;
    if (!controlJuego) log("LogicaJugador: no hay ControlJuego en la escena; las monedas no se pagaran");
    // The carrier that survives the load (a fresh copy in this scene removes itself).
    datos = Datos::find_carrier(world());
    if (!datos) log("LogicaJugador: no hay Datos en la escena; las monedas pendientes no se guardaran");
    // GameWin and GameOver leave the time scale at 0, so a level loaded after them has to set it
    // running again.
    time().set_scale(1);
    // True means that the win has not been taken yet; on_update clears it when the total is
    // reached, so GameWin is scheduled from there only once.
    yaGano = true;
}

void LogicaJugador::on_start() {
    vida = object().get_component<Vida>();
    if (!vida) throw ComponentError("El objeto Jugador no tiene componente vida");
    if (!enemigosG)
        world().log().error(describe() +
                            ": sin generador de enemigos en 'enemigosG'; la victoria no se detectara");
    if (puntaje) puntaje->valor = 0;
    if (reward) reward->interactable = true;
    // Coins an earlier result left pending (a doubled reward, then NEXT LEVEL or a retry)
    // are the player's before this level starts from 0 pending.
    if (datos && datos->moned != 0) {
        if (controlJuego) {
            controlJuego->CobrarPendientes();
        } else {
            world().log().error(describe() + ": no hay ControlJuego; se pierden " + format_int(datos->moned) +
                                " monedas pendientes");
            datos->moned = 0;
        }
    }
}

void LogicaJugador::on_update() {
    RevisarVida();
    // Runs before the yaGano check, so kills made while GameWin is pending can still raise the
    // reward it pays.
    recompensa = reward_tier(CantidadMuertes, recompensa);
    if (!yaGano) return;
    // A spawner refused at set-up (no carrier, bad templates) creates no zombie: its
    // Total decides nothing, or a level opened without the menu would be won at once.
    // Reaching the total wins, also when two kills in one frame step over it.
    if (enemigosG && !enemigosG->inert() && CantidadMuertes >= enemigosG->Total) {
        yaGano = false;
        // Slow motion, unless the game is paused in this very frame: the pause holds and
        // the win follows 1 s of game time after the resume.
        if (time().scale() > 0) time().set_scale(0.3f);
        // The delay runs in game time: at scale 0.3, one second lasts about 3.3 real seconds.
        invoke("GameWin", 1.0f);
    }
}

void LogicaJugador::RevisarVida() {
    // vida0 latches the death. This check runs on every update and life stays at or below zero, so
    // without the latch a new GameOver would be scheduled each frame.
    if (!vida0 && vida && vida->valor <= 0) {
        invoke("GameOver", 1.0f);
        vida0 = true;
    }
}

void LogicaJugador::GameWin() {
    time().set_scale(0);
    set_text(textoGanador, "YOU WIN");
    set_text(muertes, "Deaths: " + format_int(CantidadMuertes));
    // The label shows the text as it stands, while the payment below uses its parsed value.
    set_text(Coins, recompensa);
    aGanado = true;
    mostrar_resultado(true);
    pay(reward_value());
    show_advert();
}

// A loss pays a fixed 400 whatever recompensa holds. The amount appears twice, in the label and in
// the payment, and the two must change together.
void LogicaJugador::GameOver() {
    time().set_scale(0);
    mostrar_resultado(false);
    set_text(muertes, "Deaths: " + format_int(CantidadMuertes));
    set_text(Coins, "400");
    aGanado = false;
    pay(400);
    show_advert();
}

void LogicaJugador::mostrar_resultado(bool ganado) {
    if (gameOver) gameOver->set_active(true);
    // The next level is a win's reward: a loss must not offer SiguienteNivel, which
    // unlocks without asking whether the level was won.
    if (siguiente) siguiente->set_active(ganado);
    if (reintentar) reintentar->set_active(!ganado);
    resultado_mostrado_ = true;
    if (PAUSA* pausa = world().find_component<PAUSA>()) pausa->cerrar_panel();
}

// GameWin has already paid the reward once, so this pays the same amount again and shows the sum:
// 3000 becomes 6000 on the label with 3000 more paid. Disabling the button keeps it from being
// pressed for a third share.
void LogicaJugador::DuplicarRecompensa() {
    const int r = reward_value();
    // The long long factor keeps the doubling from overflowing an int.
    set_text(Coins, format_int(2LL * r));
    if (reward) reward->interactable = false;
    pay(r);
    log("has duplicado" + recompensa);
}

// Shows the doubled sum as DuplicarRecompensa does, but pays nothing here: the extra share is left
// in datos as pending coins, replacing any amount already there.
void LogicaJugador::enviarDatos() {
    const int r = reward_value();
    set_text(Coins, format_int(2LL * r));
    if (reward) reward->interactable = false;
    if (datos) {
        datos->moned = r;
    } else {
        world().log().error(describe() + ": no hay Datos; se pierden " + format_int(r) +
                            " monedas pendientes");
    }
}

void LogicaJugador::volverMe() {
    // The result screen stopped game time, so it is set running again before leaving, even when
    // controlJuego turns out to be missing.
    time().set_scale(1);
    if (!controlJuego) {
        world().log().error(describe() + ": no hay ControlJuego; no se puede salir del nivel");
        return;
    }
    // aGanado comes from the outcome that ran: only a win goes on to unlock a level, anything else
    // returns to the menu.
    if (aGanado) {
        controlJuego->DesbloquearNivel();
    } else {
        controlJuego->VolverAlMenu();
    }
}

void LogicaJugador::Reintentar() {
    // Only from a loss's panel: after a win the next episode is NEXT LEVEL's.
    if (!resultado_mostrado_ || aGanado) return;
    time().set_scale(1);
    if (!controlJuego) {
        world().log().error(describe() + ": no hay ControlJuego; no se puede reintentar");
        return;
    }
    controlJuego->Reintentar();
}

void LogicaJugador::mostrarSangre() {
    if (mascaradanio) mascaradanio->set_active(true);
    // Each hit schedules its own hide and none is cancelled: an earlier hit's hide
    // also ends a later hit's overlay.
    invoke("dejarMostarSangre", 0.5f);
}

void LogicaJugador::dejarMostarSangre() {
    if (mascaradanio) mascaradanio->set_active(false);
}

void LogicaJugador::on_trigger_stay(Collider& other) { enemy_stays(other.object()); }

void LogicaJugador::on_trigger_exit(Collider& other) { enemy_leaves(other.object()); }

// Repeats while an enemy stays in contact, so if one leaves and restores the volume, another still
// touching the player mutes it again.
void LogicaJugador::enemy_stays(const SceneObject& other) {
    if (!other.compare_tag("Enemigo")) return;
    set_player_volume(0);
    DejarEmpujar = true;
}

void LogicaJugador::enemy_leaves(const SceneObject& other) {
    if (!other.compare_tag("Enemigo")) return;
    set_player_volume(1);
}

// Both outcomes and the doubling pay through here, so a missing controlJuego costs the coins and a
// log line but does not break the result screen.
void LogicaJugador::pay(int coins) {
    if (!controlJuego) {
        world().log().error(describe() + ": no hay ControlJuego; no se pagan " + format_int(coins) +
                            " monedas");
        return;
    }
    controlJuego->SumarMonedas(coins);
}

void LogicaJugador::show_advert() { start_routine(anuncio_tras_resultado()); }

Routine LogicaJugador::anuncio_tras_resultado() {
    // The deadline uses unscaled time because the outcome has just set the scale to 0; a wait in
    // game time would not end while the result is showing.
    const double hasta = time().unscaled_time() + kAnuncioTrasResultado;
    co_await wait_until([this, hasta] { return time().unscaled_time() >= hasta; });
    // The reference is tested after the wait, so a scene without an advert object just ends the
    // routine.
    if (anuncio) anuncio->MostrarVideoNormal();
}

void LogicaJugador::set_text(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// The source is looked up at each call, and a player object without one is left silent with no
// error.
void LogicaJugador::set_player_volume(float volume) {
    if (AudioSource* a = object().get_component<AudioSource>()) a->volume = volume;
}

void LogicaJugador::register_type(Registry& r) {
    r.component<LogicaJugador>("LogicaJugador")
        .field("vida", &LogicaJugador::vida)
        .field("vida0", &LogicaJugador::vida0)
        .field("velocidad", &LogicaJugador::velocidad)
        .field("gameOver", &LogicaJugador::gameOver)
        .field("siguiente", &LogicaJugador::siguiente)
        .field("reintentar", &LogicaJugador::reintentar)
        .field("DejarEmpujar", &LogicaJugador::DejarEmpujar)
        .field("reward", &LogicaJugador::reward)
        .field("CantidadMuertes", &LogicaJugador::CantidadMuertes)
        .field("muertes", &LogicaJugador::muertes)
        .field("Coins", &LogicaJugador::Coins)
        .field("enemigosG", &LogicaJugador::enemigosG)
        .field("textoGanador", &LogicaJugador::textoGanador)
        .field("controlJuego", &LogicaJugador::controlJuego)
        .field("puntaje", &LogicaJugador::puntaje)
        .field("nivel", &LogicaJugador::nivel)
        .field("aGanado", &LogicaJugador::aGanado)
        .field("mascaradanio", &LogicaJugador::mascaradanio)
        .field("Tiempo", &LogicaJugador::Tiempo)
        .field("recompensa", &LogicaJugador::recompensa)
        .field("yaGano", &LogicaJugador::yaGano)
        .field("datos", &LogicaJugador::datos)
        .field("anuncio", &LogicaJugador::anuncio)
        .static_field("controlPlayer", &LogicaJugador::controlPlayer)
        .op("RevisarVida", &LogicaJugador::RevisarVida)
        .op("GameWin", &LogicaJugador::GameWin)
        .op("GameOver", &LogicaJugador::GameOver)
        .op("DuplicarRecompensa", &LogicaJugador::DuplicarRecompensa)
        .op("enviarDatos", &LogicaJugador::enviarDatos)
        .op("volverMe", &LogicaJugador::volverMe)
        .op("Reintentar", &LogicaJugador::Reintentar)
        .op("mostrarSangre", &LogicaJugador::mostrarSangre)
        .op("dejarMostarSangre", &LogicaJugador::dejarMostarSangre);
}
