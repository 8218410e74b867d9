#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace horda {
class Registry;
class SceneObject;
class Text;
}  // namespace horda
class LogicaJugador;

// The level countdown: one tick per second of game time through the delayed call
// "updateTimer"; one tick after showing 0:00 it ends the level with GameOver.
// Started by ControlPlayer; does nothing on its own. It does not tick while the first-play
// overlay holds the level (PrimeraPartida).
//
// Level data:
//   minutos    int            0     starting minutes (a negative value counts as 0)
//   segundos   int            0     starting seconds (a negative value counts as 0)
//   timerText  Text           null  the HUD label
//   jugador    LogicaJugador  null  notified at time-out (the live instance when unset)
class Timer : public horda::Component {
public:
    int minutos = 0;
    int segundos = 0;
    int m = 0;
    int s = 0;
    horda::Ref<horda::Text> timerText;
    horda::Ref<LogicaJugador> jugador;

    void startTimer();
    void writeTimer(int minutes, int seconds);
    void updateTimer();
    void stopTimer();

    // "m:ss" for seconds below 10, "m:s" otherwise; minutes unpadded.
    static std::string format_time(int minutes, int seconds);

    static void register_type(horda::Registry& r);
};
