// The countdown: its text, its ticks on game time, stopping, freezing and bad starts.
#include "game/player/Timer.h"

#include <gtest/gtest.h>

#include "tests/game/player/PlayerLevel.h"

namespace horda::test {
namespace {

// 9 and 10 sit on either side of the padding limit. 123 shows that minutes are not carried over
// into hours.
TEST(TimerText, MinutesUnpaddedSecondsWithALeadingZeroBelowTen) {
    const struct {
        int m, s;
        const char* text;
    } cases[] = {{2, 5, "2:05"},  {10, 30, "10:30"}, {0, 0, "0:00"},    {0, 9, "0:09"},
                 {0, 10, "0:10"}, {1, 59, "1:59"},   {123, 1, "123:01"}};
    for (const auto& c : cases) EXPECT_EQ(Timer::format_time(c.m, c.s), c.text) << c.m << " " << c.s;
}

// A timer alone with its label and the player logic, started by hand.
class Countdown : public PlayerLevel {
protected:
    // The order matters: one frame lets the level's components start, then the fields are set, and
    // startTimer comes last because it counts from them. `started` is taken after that, so the
    // times in the tests are relative to the start of the countdown.
    Timer& start(int minutos, int segundos) {
        load_level([](std::string& s) {
            // No placement: the test starts the countdown itself.
            replace_once(s,
                         R"({"type": "ControlPlayer", "tag": "SpawnJugador", "playerPrefabs": "/Player3"})",
                         R"({"type": "Text"})");
        });
        tw.set_dt(0.1f);
        tw.frames(1);
        Timer& t = *tw.get<Timer>("/Reloj");
        t.minutos = minutos;
        t.segundos = segundos;
        t.startTimer();
        started = game_time();
        return t;
    }
    // Runs forward until the label appears, then checks when it did, within one 0.1 s frame.
    // Labels have to be asked for in the order they come: one already passed never returns, and
    // the run would use up its frames and fail.
    bool shows_at(const std::string& label, double seconds) {
        return run_until([&] { return text("/HUD/Tiempo") == label; }) &&
               std::abs(game_time() - started - seconds) < 0.11;
    }
    double started = 0;
};

TEST_F(Countdown, TicksOncePerSecondOfGameTimeAcrossTheMinute) {
    start(2, 5);
    EXPECT_EQ(text("/HUD/Tiempo"), "2:05");
    EXPECT_TRUE(shows_at("2:04", 1));
    EXPECT_TRUE(shows_at("2:00", 5));
    // 2:05 is 125 s and 1:59 is 119 s, so six ticks cross the minute.
    EXPECT_TRUE(shows_at("1:59", 6));
    EXPECT_TRUE(shows_at("1:09", 56));
    EXPECT_FALSE(shown("/HUD/Resultado"));
}

TEST_F(Countdown, ZeroStartEndsTheLevelAfterOneSecond) {
    Timer& t = start(0, 0);
    EXPECT_EQ(text("/HUD/Tiempo"), "0:00");
    ASSERT_TRUE(run_until([&] { return shown("/HUD/Resultado"); }));
    EXPECT_NEAR(game_time() - started, 1.0, 0.11);
    EXPECT_TRUE(tw.logged("perdiste"));
    // The time-out ends the repetition, so the text cannot fall below 0:00 and the loss is not
    // reported again.
    EXPECT_FALSE(t.is_invoking("updateTimer"));  // no tick after the time-out
    EXPECT_EQ(text("/HUD/Tiempo"), "0:00");
}

TEST_F(Countdown, StopKeepsTheTextAndNoLossFollows) {
    Timer& t = start(0, 3);
    tw.run_for(1.05f);
    EXPECT_EQ(text("/HUD/Tiempo"), "0:02");
    t.stopTimer();
    // From 0:03 the loss would come after 4 s, so ten more seconds would show it if the countdown
    // were still running.
    tw.run_for(10);
    EXPECT_EQ(text("/HUD/Tiempo"), "0:02");
    EXPECT_FALSE(shown("/HUD/Resultado"));
}

TEST_F(Countdown, StandsStillWhileGameTimeIsFrozen) {
    start(0, 5);
    tw->time().set_scale(0);
    // run_for goes on stepping frames while game time stands still. `started` therefore stays
    // valid, and the first tick is still due one game second after it.
    tw.run_for(10);
    EXPECT_EQ(text("/HUD/Tiempo"), "0:05");
    tw->time().set_scale(1);
    EXPECT_TRUE(shows_at("0:04", 1));
}

TEST_F(Countdown, NegativeStartCountsAsNoTime) {
    // Both parts are negative. The start is logged and treated as 0:00, so the loss follows one
    // second later, as with a zero start.
    start(-1, -5);
    EXPECT_EQ(text("/HUD/Tiempo"), "0:00");
    EXPECT_TRUE(tw.logged("Timer: tiempo inicial negativo -1:-5; se cuenta como 0"));
    ASSERT_TRUE(run_until([&] { return shown("/HUD/Resultado"); }));
    EXPECT_NEAR(game_time() - started, 1.0, 0.11);
}

TEST_F(Countdown, WithoutJugadorTheLivePlayerLogicLoses) {
    Timer& t = start(0, 0);
    t.jugador.reset();
    // Thirty frames of 0.1 s are 3 s, enough for the loss due after one, and a missing loss fails
    // quickly.
    ASSERT_TRUE(run_until([&] { return shown("/HUD/Resultado"); }, 30));
    EXPECT_TRUE(tw.logged("Timer: sin jugador asignado; se avisa al jugador activo"));
}

}  // namespace
}  // namespace horda::test
