/*
 * Counts the level's time down through a chain of delayed calls. startTimer copies the starting
 * time into m and s, shows it and schedules updateTimer; an ordinary tick then takes a second off,
 * rewrites the label and schedules the next one. The chain ends when the time-out branch returns
 * without a new invoke, or when stopTimer cancels the pending call.
 */
#include "game/player/Timer.h"

#include "game/player/LogicaJugador.h"
#include "game/player/PrimeraPartida.h"
#include "platform/core/Format.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

using namespace horda;

std::string Timer::format_time(int minutes, int seconds) {
    return format_int(minutes) + (seconds > 9 ? ":" : ":0") + format_int(seconds);
}

void Timer::startTimer() {
    m = minutos;
    s = segundos;
    if (m < 0 || s < 0) {
        // A negative start would show texts such as "1:0-5"; count it as no time.
        log("Timer: tiempo inicial negativo " + format_int(minutos) + ":" + format_int(segundos) +
            "; se cuenta como 0");
        if (m < 0) m = 0;
        if (s < 0) s = 0;
    }
    writeTimer(m, s);
    invoke("updateTimer", 1.0f);
}

void Timer::writeTimer(int minutes, int seconds) {
    if (timerText) timerText->text = format_time(minutes, seconds);
}

void Timer::updateTimer() {
    // The first-play overlay holds the clock while it shows.
    if (PrimeraPartida::retiene(world())) {
        // m and s stay untouched, but the call is scheduled again; without this the clock would
        // stay stopped once the overlay goes.
        invoke("updateTimer", 1.0f);
        return;
    }
    s -= 1;
    // Below zero a minute is borrowed: 1:00 becomes 0:59. With no minute left the time is out, so
    // a start at 0:02 reaches GameOver on the third tick.
    if (s < 0) {
        if (m <= 0) {
            log("perdiste");
            LogicaJugador* j = jugador.get();
            if (!j) {
                j = LogicaJugador::controlPlayer.get();
                if (j) log("Timer: sin jugador asignado; se avisa al jugador activo");
            }
            if (j) {
                j->GameOver();
            } else {
                world().log().error(describe() + ": no hay LogicaJugador que avisar al acabar el tiempo");
            }
            return;
        }
        m -= 1;
        s = 59;
    }
    writeTimer(m, s);
    invoke("updateTimer", 1.0f);
}

void Timer::stopTimer() { cancel_invokes(); }

void Timer::register_type(Registry& r) {
    r.component<Timer>("Timer")
        .field("minutos", &Timer::minutos)
        .field("segundos", &Timer::segundos)
        .field("m", &Timer::m)
        .field("s", &Timer::s)
        .field("timerText", &Timer::timerText)
        .field("jugador", &Timer::jugador)
        .op("startTimer", &Timer::startTimer)
        .op("updateTimer", &Timer::updateTimer)
        .op("stopTimer", &Timer::stopTimer);
}
