// The level outcome: reward tiers, the win and loss timelines on game time, the coins
// paid through the controller, doubling, leaving the level and the damage overlay.
#include <gtest/gtest.h>

#include "game/combat/Vida.h"
#include "game/player/Puntaje.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/Console.h"
#include "platform/ui/Button.h"
#include "tests/game/player/PlayerLevel.h"

namespace horda::test {
namespace {

// Each row is a history of kill counts, one per frame, because the tier depends on the counts
// passed on the way and not only on the last one. In {0, 3, 5, 9} the counts 0, 3 and 5 leave
// "400" and 9 writes "2000".
TEST(RewardTier, IsReevaluatedEveryFrameAndNeverLowered) {
    struct Case {
        std::vector<int> kills_per_frame;
        std::string expected;
    };
    // Counts from 0 to n without gaps, as when one zombie dies per frame, so no tier's count is
    // jumped over. up_to(4) is {0, 1, 2, 3, 4}.
    auto up_to = [](int n) {
        std::vector<int> v;
        for (int k = 0; k <= n; ++k) v.push_back(k);
        return v;
    };
    const Case cases[] = {
        {up_to(0), "400"},      {up_to(3), "400"},   {up_to(4), "1000"},  {up_to(8), "1000"},
        {up_to(9), "2000"},     {up_to(11), "2000"}, {up_to(12), "3000"}, {up_to(15), "3000"},
        {up_to(16), "4000"},    {up_to(19), "4000"}, {up_to(20), "5000"}, {up_to(35), "5000"},
        {{0, 3, 5, 8}, "400"},                        // jumped over 4: stays at the start text until 9
        {{0, 3, 5, 9}, "2000"}, {{0, 4, 2}, "1000"},  // fewer kills never lower the reward
        {{20, 4}, "1000"},                            // but a frame at exactly 4 writes "1000" again
    };
    for (const Case& c : cases) {
        std::string r = "400";
        // The result goes back in as the current reward, which is how a count between two tiers
        // keeps the earlier text.
        for (int k : c.kills_per_frame) r = LogicaJugador::reward_tier(k, r);
        EXPECT_EQ(r, c.expected) << "last count " << c.kills_per_frame.back();
    }
}

// The whole text has to be a number: a sign is accepted, but not a lone one, a leading space,
// trailing letters or a fraction. 99999999999 has only digits but does not fit a 32-bit int, so it
// is refused rather than wrapped.
TEST(RewardTier, ParsesOnlyWholeDecimalNumbers) {
    EXPECT_EQ(LogicaJugador::parse_reward("400"), 400);
    EXPECT_EQ(LogicaJugador::parse_reward("-25"), -25);
    EXPECT_EQ(LogicaJugador::parse_reward("+7"), 7);
    for (const char* bad : {"", "abc", "12a", " 12", "1.5", "99999999999", "+"})
        EXPECT_FALSE(LogicaJugador::parse_reward(bad).has_value()) << bad;
}

// Coins an earlier result left pending (a doubled reward, then NEXT LEVEL) are paid as the
// level starts, not dropped: the carrier starts the level with none.
TEST_F(PlayerLevel, SetUpResetsScoreAndPaysPendingCoinsAndEnablesTheRewardButton) {
    load_level([](std::string& s) { replace_once(s, R"("moned": 0)", R"("moned": 77)"); });
    EXPECT_FLOAT_EQ(tw->time().scale(), 1.0f);
    EXPECT_TRUE(jugador().yaGano);
    tw.frames(1);
    EXPECT_EQ(jugador().vida.get(), tw.get<Vida>("/Player3"));
    EXPECT_EQ(datos().moned, 0);
    EXPECT_EQ(coins(), 77);
    EXPECT_TRUE(tw.get<Button>("/HUD/Resultado/Reward")->interactable);
    EXPECT_EQ(text("/HUD/Puntos"), "0/8");
    EXPECT_EQ(LogicaJugador::controlPlayer.get(), &jugador());
    EXPECT_EQ(tw.errors(), "");
}

TEST_F(PlayerLevel, WinWithEightKillsSlowsTimeAndEndsOneSecondOfGameTimeLater) {
    load_level();
    tw.frames(1);
    // One short of the total of 8, so the win falls exactly on the next frame, whose time is taken
    // as the moment of detection.
    count_kills_to(7);
    EXPECT_FLOAT_EQ(tw->time().scale(), 1.0f);
    ++jugador().CantidadMuertes;
    tw.frames(1);
    const double detected = game_time();
    // At 0.3 the second of game time before the result lasts about 3.3 s of frame time, some 100
    // frames of 1/30 s.
    EXPECT_FLOAT_EQ(tw->time().scale(), 0.3f);
    EXPECT_FALSE(jugador().yaGano);
    EXPECT_FALSE(shown("/HUD/Resultado"));

    ASSERT_TRUE(run_until([&] { return shown("/HUD/Resultado"); }));
    EXPECT_NEAR(game_time() - detected, 1.0, 0.011);  // one frame is 0.01 s of game time at 0.3
    EXPECT_FLOAT_EQ(tw->time().scale(), 0.0f);
    EXPECT_EQ(text("/HUD/Resultado/Ganador"), "YOU WIN");
    EXPECT_EQ(text("/HUD/Resultado/Muertes"), "Deaths: 8");
    // Eight kills have passed 4 but not 9, so the second tier is paid.
    EXPECT_EQ(text("/HUD/Resultado/Coins"), "1000");
    EXPECT_TRUE(jugador().aGanado);
    EXPECT_EQ(coins(), 1000);
    // The interstitial lets the player read the result first.
    EXPECT_EQ(adverts_shown(), 0u);
    // Game time stands at scale 0 here, so the wait for the advert has to run on unscaled time.
    // The extra frame carries the clock past the moment it falls due.
    tw.run_for(LogicaJugador::kAnuncioTrasResultado + tw.dt());
    EXPECT_EQ(adverts_shown(), 1u);

    // Frozen: nothing more falls due, and the win is not detected twice.
    tw.frames(50);
    EXPECT_EQ(coins(), 1000);

    // After a win the way back unlocks the episode played.
    jugador().volverMe();
    EXPECT_FLOAT_EQ(tw->time().scale(), 1.0f);
    // The carrier's Episodio is 2, and that is the value the unlocked count takes.
    EXPECT_EQ(ControlJuego::nivelesDesbloqueados, 2);
    // volverMe only requests the load. The scene is still this one when the call returns, so the
    // checks above can read it.
    EXPECT_TRUE(tw->load_pending());
}

TEST_F(PlayerLevel, NextLevelBringsItsOwnPlayerLogicAndAFreshScore) {
    load_level();
    tw.frames(1);
    // A Ref becomes empty when its object is destroyed, so it can be tested after the next load,
    // where a plain pointer would dangle.
    Ref<LogicaJugador> first = &jugador();
    tw.get<Puntaje>("/Marcador")->valor = 3;
    tw.frames(1);
    EXPECT_EQ(text("/HUD/Puntos"), "3/8");
    // Called directly, this ends the level at once, without the slowed second that a detected win
    // goes through, and leaves time frozen for the next load to undo.
    jugador().GameWin();

    // The carrier survives the load and now asks for 3 x 4 zombies.
    datos().Cantidad = 3;
    // The fixture text itself asks for 2 x 4 = 8 zombies. The "0/12" below can therefore only come
    // from the carrier that was kept, with its Cantidad of 3.
    load_level();
    tw.frames(1);
    EXPECT_FALSE(first);  // gone with its scene
    EXPECT_EQ(LogicaJugador::controlPlayer.get(), &jugador());
    EXPECT_TRUE(jugador().yaGano);
    EXPECT_FLOAT_EQ(tw->time().scale(), 1.0f);  // the frozen end of the last level is over
    EXPECT_EQ(text("/HUD/Puntos"), "0/12");
}

// Kill counts on two successive frames: jump_from is in place before the first frame and jump_to
// before the second. The total to reach is 4 times cantidad, so {2, 7, 9} goes from 7 to 9 against
// a total of 8.
struct WinCase {
    int cantidad;
    int jump_from, jump_to;
    bool wins;
};

class WinCheck : public PlayerLevel, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinCheck, KillsReachingTheTotalWin) {
    const WinCase& c = GetParam();
    load_level([&](std::string& s) { set_quantity(s, c.cantidad); });
    jugador().CantidadMuertes = c.jump_from;
    tw.frames(1);
    jugador().CantidadMuertes = c.jump_to;
    tw.frames(1);
    EXPECT_EQ(!jugador().yaGano, c.wins);
    // Long enough for a win's result to appear: one second of game time at scale 0.3 needs about
    // 3.3 s. The case that does not win must show nothing in the same span.
    tw.run_for(5);
    EXPECT_EQ(shown("/HUD/Resultado"), c.wins);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerLevel, WinCheck,
    ::testing::Values(WinCase{2, 7, 9, true},   // two kills in one frame step over 8: still a win
                      WinCase{2, 6, 7, false},  // one short
                      WinCase{2, 7, 8, true}, WinCase{0, 0, 0, true}));  // no zombies: won at once

TEST_F(PlayerLevel, LossByHealthComesOneSecondAfterZeroAndPays400) {
    // Raises the total to 40, so the ten kills below earn a higher reward tier without winning the
    // level.
    load_level([](std::string& s) { set_quantity(s, 10); });
    tw.frames(1);
    count_kills_to(10);
    Vida& vida = *tw.get<Vida>("/Player3");
    // 0.5 is exact in binary, so subtracting 0.5 later gives exactly 0 and tests the boundary
    // itself.
    vida.valor = 0.5f;
    tw.frames(3);
    EXPECT_FALSE(jugador().vida0);  // above 0 is never down
    vida.RecibirDanio(0.5f);        // exactly 0 is down
    tw.frames(1);
    const double down = game_time();
    EXPECT_TRUE(jugador().vida0);
    ASSERT_TRUE(run_until([&] { return shown("/HUD/Resultado"); }));
    // The tolerance is one frame at normal speed: unlike a win, a loss does not slow time while it
    // waits.
    EXPECT_NEAR(game_time() - down, 1.0, 1.0 / 30 + 1e-6);
    EXPECT_FLOAT_EQ(tw->time().scale(), 0.0f);
    EXPECT_EQ(text("/HUD/Resultado/Muertes"), "Deaths: 10");
    EXPECT_EQ(text("/HUD/Resultado/Coins"), "400");
    EXPECT_EQ(text("/HUD/Resultado/Ganador"), "GAME OVER");  // left as it was
    // Ten kills passed 4 and 9, so the level reward stands at "2000" although the loss shows and
    // pays a flat 400. The two values stay separate, and the doubling below starts from this one.
    EXPECT_EQ(jugador().recompensa, "2000");
    EXPECT_FALSE(jugador().aGanado);
    EXPECT_EQ(coins(), 400);
    EXPECT_EQ(adverts_shown(), 0u);
    tw.run_for(LogicaJugador::kAnuncioTrasResultado + tw.dt());
    EXPECT_EQ(adverts_shown(), 1u);

    // The ad path doubles the level reward, not the 400 shown.
    jugador().enviarDatos();
    // Twice the reward of 2000 is shown, but moned receives only the extra 2000.
    EXPECT_EQ(text("/HUD/Resultado/Coins"), "4000");
    EXPECT_EQ(datos().moned, 2000);
    EXPECT_FALSE(tw.get<Button>("/HUD/Resultado/Reward")->interactable);
    EXPECT_EQ(coins(), 400);  // paid later by the controller, not here

    // After a loss the way back unlocks nothing.
    jugador().volverMe();
    EXPECT_FLOAT_EQ(tw->time().scale(), 1.0f);
    EXPECT_EQ(ControlJuego::nivelesDesbloqueados, 0);
    EXPECT_TRUE(tw->load_pending());
}

TEST_F(PlayerLevel, LossByCountdownComesOneTickAfterZero) {
    load_level();
    // Twenty frames per second of game time, so the 61 s below take about 1220 frames, far under
    // run_until's limit. The 0.051 tolerances are one such frame plus rounding.
    tw.set_dt(0.05f);
    tw.frames(1);  // ControlPlayer starts the countdown before the first frame
    const double started = game_time();
    EXPECT_EQ(text("/HUD/Tiempo"), "1:00");
    ASSERT_TRUE(run_until([&] { return text("/HUD/Tiempo") == "0:59"; }));
    EXPECT_NEAR(game_time() - started, 1.0, 0.051);
    ASSERT_TRUE(run_until([&] { return text("/HUD/Tiempo") == "0:00"; }));
    EXPECT_NEAR(game_time() - started, 60.0, 0.051);
    // Reaching 0:00 is not yet the loss. The text has to stand for one more tick, which puts the
    // result at 61 s and not at 60.
    EXPECT_FALSE(shown("/HUD/Resultado"));
    ASSERT_TRUE(run_until([&] { return shown("/HUD/Resultado"); }));
    EXPECT_NEAR(game_time() - started, 61.0, 0.051);
    EXPECT_TRUE(tw.logged("perdiste"));
    EXPECT_EQ(text("/HUD/Tiempo"), "0:00");
    EXPECT_EQ(coins(), 400);
}

TEST_F(PlayerLevel, DuplicarRecompensaShowsAndPaysTheRewardOnceMore) {
    load_level();
    tw.frames(1);
    jugador().recompensa = "2000";
    jugador().GameWin();
    // GameWin has already paid 2000, and this pays the same amount again at once, giving 4000.
    // enviarDatos, by contrast, leaves the coins alone and only fills moned.
    jugador().DuplicarRecompensa();
    EXPECT_EQ(text("/HUD/Resultado/Coins"), "4000");
    EXPECT_FALSE(tw.get<Button>("/HUD/Resultado/Reward")->interactable);
    EXPECT_EQ(coins(), 4000);
    EXPECT_TRUE(tw.logged("has duplicado2000"));
}

TEST_F(PlayerLevel, RewardThatIsNotANumberPaysNothingAndSaysSo) {
    load_level();
    tw.frames(1);
    // The bad text is still shown as it is. Only the payment is refused, and the level ends all
    // the same.
    jugador().recompensa = "mil";
    jugador().GameWin();
    EXPECT_EQ(text("/HUD/Resultado/Coins"), "mil");
    EXPECT_EQ(coins(), 0);
    EXPECT_NE(tw.errors().find("la recompensa 'mil' no es un numero entero"), std::string::npos);
}

TEST_F(PlayerLevel, LevelWithoutControllerEndsAndLogsTheUnpaidCoins) {
    load_level([](std::string& s) {
        // Only the component goes and the object stays, so the player logic finds no controller to
        // pay through or to leave the level with.
        replace_once(s, R"("components": [{"type": "ControlJuego"}])", R"("components": [])");
    });
    tw.frames(1);
    EXPECT_FALSE(jugador().controlJuego);
    jugador().GameOver();
    EXPECT_TRUE(shown("/HUD/Resultado"));
    EXPECT_NE(tw.errors().find("no se pagan 400 monedas"), std::string::npos);
    jugador().volverMe();
    EXPECT_NE(tw.errors().find("no se puede salir del nivel"), std::string::npos);
}

TEST_F(PlayerLevel, LevelWithoutSpawnerIsNeverWonButStillLost) {
    // Without the key the reference is simply unset: the level loads and logs an error. A path to
    // an object of the wrong kind is refused at load instead, as
    // SpawnerPathWithoutASpawnerRefusesTheLevel shows.
    load_level([](std::string& s) { replace_once(s, R"("enemigosG": "/Spawner", )", ""); });
    tw.frames(1);
    EXPECT_NE(tw.errors().find("sin generador de enemigos en 'enemigosG'"), std::string::npos);
    // Eight kills would win the normal fixture. With no spawner there is no total to compare them
    // with, so yaGano stays true.
    count_kills_to(8);
    EXPECT_TRUE(jugador().yaGano);
    tw.get<Vida>("/Player3")->valor = 0;
    tw.run_for(1.1f);
    EXPECT_TRUE(shown("/HUD/Resultado"));
    EXPECT_FALSE(jugador().aGanado);
}

// A level opened without the menu has no carrier: its spawner is refused and creates
// no zombie, and its Total of 0 must not hand out a win on the first frame.
TEST_F(PlayerLevel, RefusedSpawnerDecidesNoWin) {
    load_level([](std::string& s) {
        replace_once(
            s,
            R"({"name": "Datos", "components": [{"type": "Datos", "Episodio": 2, "Cantidad": 2, "moned": 0}]})",
            R"({"name": "SinDatos"})");
    });
    tw.run_for(2);
    EXPECT_NE(tw.errors().find("no existe el objeto Datos"), std::string::npos);
    EXPECT_TRUE(jugador().yaGano);
    EXPECT_FALSE(shown("/HUD/Resultado"));
    EXPECT_EQ(coins(), 0);
}

TEST_F(PlayerLevel, SpawnerPathWithoutASpawnerRefusesTheLevel) {
    // Caught by hand because the message is checked too: it has to name both the field and the
    // missing component. FAIL() ends the test if the level loads after all.
    try {
        load_level([](std::string& s) {
            replace_once(s, R"("enemigosG": "/Spawner")", R"("enemigosG": "/Anuncio")");
        });
        FAIL() << "loaded";
    } catch (const LoadError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("enemigosG"), std::string::npos) << what;
        EXPECT_NE(what.find("has no EnemigosGenerador"), std::string::npos) << what;
    }
}

TEST_F(PlayerLevel, DamageOverlayHidesAreNeverCancelled) {
    load_level();
    tw.set_dt(0.1f);
    tw.frames(1);
    jugador().mostrarSangre();
    EXPECT_TRUE(shown("/HUD/Sangre"));
    tw.frames(4);  // 0.4 s
    jugador().mostrarSangre();
    tw.frames(1);  // 0.5 s after the first hit: its hide ends the second overlay too
    EXPECT_FALSE(shown("/HUD/Sangre"));
    // Carries the clock to 1.0 s, past the second hit's own hide at 0.9 s, which finds the overlay
    // already hidden and must change nothing.
    tw.frames(5);
    EXPECT_FALSE(shown("/HUD/Sangre"));
}

TEST_F(PlayerLevel, ZombiesTouchingThePlayerSilenceHim) {
    load_level();
    tw.frames(1);
    AudioSource& audio = *tw.get<AudioSource>("/Player3");
    SceneObject* zombie = tw->create_object("Zombie");
    // The tag decides who silences the player. The prop has none, so its contact and its leaving
    // are both ignored.
    zombie->set_tag("Enemigo");
    SceneObject* prop = tw->create_object("Caja");
    jugador().enemy_stays(*prop);
    EXPECT_FLOAT_EQ(audio.volume, 1.0f);
    EXPECT_FALSE(jugador().DejarEmpujar);
    jugador().enemy_stays(*zombie);
    EXPECT_FLOAT_EQ(audio.volume, 0.0f);
    EXPECT_TRUE(jugador().DejarEmpujar);
    jugador().enemy_leaves(*prop);
    EXPECT_FLOAT_EQ(audio.volume, 0.0f);
    jugador().enemy_leaves(*zombie);
    EXPECT_FLOAT_EQ(audio.volume, 1.0f);
    EXPECT_TRUE(jugador().DejarEmpujar);  // never cleared
}

TEST_F(PlayerLevel, PlayerTriggerHearsZombiesThroughPhysics) {
    load_level([](std::string& s) {
        // The player needs a trigger of its own to receive contacts. With radius 1 it reaches both
        // boxes, which stand 0.5 to either side of the spawn point. The zombie and the untagged
        // box are kinematic, so they stay where they are put.
        replace_once(
            s, R"({"type": "AudioSource"},)",
            R"({"type": "AudioSource"}, {"type": "SphereCollider", "isTrigger": true, "radius": 1},)");
        replace_once(s, R"({"name": "Spawn1")",
                     R"({"name": "Zombie", "tag": "Enemigo", "position": [10.5, 0, 5],
                         "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "isKinematic": true}]},
                        {"name": "Caja", "position": [9.5, 0, 5],
                         "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "isKinematic": true}]},
                        {"name": "Spawn1")");
    });
    tw.frames(5);  // placed at Spawn1 (10, 0, 5), between the two
    AudioSource& audio = *tw.get<AudioSource>("/Player3");
    EXPECT_FLOAT_EQ(audio.volume, 0.0f);
    EXPECT_TRUE(jugador().DejarEmpujar);
    // Some 20 units away, well outside the trigger, so the physics reports that the zombie has
    // left.
    tw.find("/Zombie")->set_position(Vec3(30, 0, 5));
    tw.frames(5);
    EXPECT_FLOAT_EQ(audio.volume, 1.0f);  // the box still inside changes nothing
}

TEST_F(PlayerLevel, SecondInstanceRemovesItselfAndTheConsoleReadsTheFirst) {
    load_level([](std::string& s) {
        replace_once(
            s, R"({"name": "Spawn1")",
            R"({"name": "Otro", "components": [{"type": "LogicaJugador", "enemigosG": "/Spawner"}]}, {"name": "Spawn1")");
    });
    tw.frames(2);
    EXPECT_EQ(LogicaJugador::controlPlayer.get(), &jugador());
    // The later instance removes only its own component, and the static reference keeps pointing
    // at the first.
    EXPECT_EQ(tw.get<LogicaJugador>("/Otro"), nullptr);
    EXPECT_NE(tw.find("/Otro"), nullptr);  // the object stays

    Console console(tw.world(), [this](float dt) { tw->frame(dt); });
    jugador().CantidadMuertes = 3;
    EXPECT_EQ(console.execute("get /Player3 LogicaJugador.CantidadMuertes").text, "3");
    EXPECT_EQ(console.execute("get /Player3 LogicaJugador.recompensa").text, "400");
    EXPECT_EQ(console.execute("static LogicaJugador.controlPlayer").text, "/Player3");
    EXPECT_EQ(console.execute("call /Player3 LogicaJugador.GameOver").text, "ok");
    EXPECT_EQ(console.execute("get /Player3 LogicaJugador.aGanado").text, "false");
}

}  // namespace
}  // namespace horda::test
