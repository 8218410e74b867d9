// Zombie behaviour: reach and facing, the attack timeline, death once, the set-up
// errors, and what stops once the player's health check has fired.
#include <gtest/gtest.h>

#include "game/combat/Vida.h"
#include "game/player/LogicaJugador.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "tests/game/zombies/ZombieLevel.h"

namespace horda::test {
namespace {

// de_frente takes the forward direction, the zombie and the player, and is true when the dot
// product of forward and the unit direction to the player is at least 0.6, a half angle of about
// 53 degrees.
TEST(ZombieFacing, ConeOfPointSixAroundTheForwardDirection) {
    struct Case {
        Vec3 zombie, player;
        bool facing;
        const char* what;
    };
    const Vec3 f(0, 0, 1);
    // The offset (4, 0, 3) has length 5, so its dot is 3/5 = 0.6 and counts as facing; with z =
    // 2.99 it falls to about 0.599. Height is part of the direction: 1.5 up and 2 ahead gives
    // 2/2.5 = 0.8, while 3 up and 2 ahead gives 2/3.61 = 0.55.
    const Case cases[] = {
        {{0, 0, 0}, {4, 0, 3}, true, "dot exactly 0.6"},
        {{0, 0, 0}, {4, 0, 2.99f}, false, "just outside the cone"},
        {{0, 0, 0}, {0, 5, 0}, false, "straight above"},
        {{0, 0, 0}, {0, -5, 0}, false, "straight below"},
        {{0, 0, 0}, {0, 0, -3}, false, "behind"},
        {{0, 0, 0}, {0, 0, 0.000005f}, false, "on the player (closer than 0.00001)"},
        {{0, 0, 0}, {0, 0, 0.0001f}, true, "very close, in front"},
        {{10, 1, -4}, {10, 2.5f, -2}, true, "height counts: dot 0.8"},
        {{10, 1, -4}, {10, 4, -2}, false, "height counts: dot 0.55"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogicaEnemigos::de_frente(f, c.zombie, c.player), c.facing) << c.what;
}

class Zombie : public ZombieLevel {};

// A zombie at the origin facing +Z and the player at an offset: no attack on the
// first frame (the facing result is still false), then an attack exactly when the
// 3D distance is at most 2.5 and the player is in the cone.
TEST_F(Zombie, AttacksWithinTwoAndAHalfUnitsWhenFacing) {
    struct Case {
        Vec3 player;
        bool attacked;
        const char* what;
    };
    // Each refusal has one cause. At (0, 1.6, 2) the dot is still 0.78, so only the distance of
    // 2.56 stops the attack; at (2, 0, 0) the distance is fine but the dot is 0. The diagonal case
    // passes both, with distance 1.98 and dot 0.71.
    const Case cases[] = {
        {{0, 0, 2.5f}, true, "exactly 2.5 in front"},
        {{0, 0, 2.5001f}, false, "2.5001 in front"},
        {{0, 1.5f, 2}, true, "2.5 with the height difference"},
        {{0, 1.6f, 2}, false, "2.56 with the height difference"},
        {{1.4f, 0, 1.4f}, true, "45 degrees to the side"},
        {{2, 0, 0}, false, "beside it"},
        {{0, 2, 0}, false, "straight above"},
        {{0, 0, 0}, false, "on the player"},
        {{0, 0, -1}, false, "behind"},
    };
    for (const auto& c : cases) {
        // A fresh world for each case, so that health, facing result and pending calls start anew.
        TestWorld t;
        t.load_text(
            level(player_entry(c.player) + "," + score_and_overlay() + "," + zombie_entry("Z", Vec3(0))));
        t.frames(1);
        EXPECT_EQ(t.get<Vida>("/Player3")->valor, 100) << c.what << ": attacked on its first frame";
        t.frames(1);
        EXPECT_EQ(t.get<Vida>("/Player3")->valor, c.attacked ? 75 : 100) << c.what;
        EXPECT_EQ(t.get<LogicaEnemigos>("/Z")->estaAtacando, c.attacked) << c.what;
        // controlPlayer is static and outlives the local world. TearDown clears it only once,
        // after the whole test, so each pass must clear it before the next world is loaded.
        LogicaJugador::controlPlayer.reset();
    }
}

TEST_F(Zombie, AttackHitsAtOnceStandsStillAndEndsAfterOneAndAHalfSeconds) {
    // With 1000 health the player outlasts every hit in the 8 seconds, so his death cannot cut the
    // timeline short.
    tw.load_text(level(player_entry(Vec3(0, 0, 2), 1000) + "," + score_and_overlay() + "," +
                       zombie_entry("Z", Vec3(0))));
    tw.frames(2);
    LogicaEnemigos& z = zombie();
    NavAgent& agent = *z.agente;
    ASSERT_EQ(player_health(), 975);
    EXPECT_TRUE(tw.find("/Sangre")->active_self());
    EXPECT_TRUE(z.estaAtacando);
    EXPECT_EQ(agent.speed, 0);
    EXPECT_EQ(agent.angular_speed, 0);
    EXPECT_TRUE(z.animator->get_bool("Atacar"));
    // 0.6 s is past the overlay's 0.5 s but well inside the 1.5 s attack. The first hit's time is
    // worked out below by subtracting the same 0.6, so the two numbers must change together.
    tw.run_for(0.6f);
    EXPECT_FALSE(tw.find("/Sangre")->active_self()) << "the overlay goes off 0.5 s after the hit";

    // Hits come once per attack period: at the start, then on the first frame after
    // "ReiniciarAtaque" has run.
    std::vector<double> hits{tw->time().time() - 0.6};
    float last = player_health();
    // Hits fall at roughly 0, 1.5, 3, 4.5, 6 and 7.5 s, which makes six; the seventh would come at
    // about 9 s, after the loop has ended.
    while (tw->time().time() < 8) {
        tw.frames(1);
        if (player_health() < last) {
            hits.push_back(tw->time().time());
            last = player_health();
            EXPECT_EQ(agent.speed, 0);
        }
        // The level gives the NavAgent speed 0 and angular speed 0, so 2 and 90 can only have come
        // from the LogicaEnemigos fields when the attack ended.
        if (!z.estaAtacando) {
            EXPECT_EQ(agent.speed, 2) << "speed restored from the zombie's own field";
            EXPECT_EQ(agent.angular_speed, 90);
        }
    }
    ASSERT_EQ(hits.size(), 6u);
    for (size_t i = 1; i < hits.size(); ++i) {
        // A new attack waits for a frame, so a period may run over 1.5 s by up to one dt but never
        // under it. The 1e-6 absorbs rounding in the time differences.
        EXPECT_GE(hits[i] - hits[i - 1], 1.5 - 1e-6);
        EXPECT_LE(hits[i] - hits[i - 1], 1.5 + tw.dt() + 1e-6);
    }
    EXPECT_EQ(player_health(), 1000 - 25 * 6);
    EXPECT_TRUE(z.animator->get_bool("Atacar")) << "nothing sets it back";
}

TEST_F(Zombie, NoSteeringOrAttackOnceThePlayerLogicHasFiredItsHealthCheck) {
    tw.load_text(
        level(player_entry(Vec3(0, 0, 2)) + "," + score_and_overlay() + "," + zombie_entry("Z", Vec3(0))));
    // One frame is enough to set a destination but too early for an attack, so the health check
    // can be flagged before any hit has landed.
    tw.frames(1);
    NavAgent& agent = *zombie().agente;
    ASSERT_TRUE(agent.has_destination());
    EXPECT_EQ(agent.destination(), Vec3(0, 0, 2));
    // The flag is set by hand while health stays at 100. The player then moves to a spot in reach
    // and in front, where a zombie still at work would both hit him and change its destination.
    jugador().vida0 = true;
    tw.find("/Player3")->set_position(Vec3(0, 0, 1));
    tw.run_for(5);
    EXPECT_EQ(player_health(), 100);
    EXPECT_EQ(agent.destination(), Vec3(0, 0, 2)) << "the last destination is kept";
}

TEST_F(Zombie, AttackInProgressEndsButNoFurtherDamageAfterThePlayersHealthCheck) {
    tw.load_text(level(player_entry(Vec3(0, 0, 2), 30) + "," + score_and_overlay() + "," +
                       zombie_entry("Z", Vec3(0))));
    tw.frames(2);
    ASSERT_EQ(player_health(), 5);
    // The first hit has taken 30 to 5. Lowering the damage to 5 makes the second hit land on
    // exactly 0, and a later hit on the restored 50 would show as 45.
    zombie().danio = 5;
    tw.run_for(1.6f);  // the second hit takes the player to 0; his logic's check fires
    ASSERT_EQ(player_health(), 0);
    EXPECT_TRUE(jugador().vida0);
    tw.run_for(1.1f);  // GameOver has frozen the game: let time run again
    ASSERT_EQ(tw->time().scale(), 0);
    // The second hit came at about 1.5 s, so its ReiniciarAtaque is due at about 3 s and is still
    // pending when the game freezes. Time has to run again for it to come due.
    tw->time().set_scale(1);
    tw.get<Vida>("/Player3")->valor = 50;  // would show any later hit
    tw.run_for(5);
    EXPECT_EQ(player_health(), 50);
    EXPECT_FALSE(zombie().estaAtacando) << "the pending ReiniciarAtaque still ran";
}

TEST_F(Zombie, DiesOnItsFirstFrameBeforeItSteersOrAttacks) {
    // Health 0 makes the zombie due to die at once. "mirando" starts true and the player is 2
    // units ahead, so the usual wait for the facing result does not hide an attack: only checking
    // death first prevents it.
    tw.load_text(level(player_entry(Vec3(0, 0, 2)) + "," + score_and_overlay() + "," +
                       zombie_entry("Z", Vec3(0), 0, 0, R"(, "mirando": true)")));
    tw.frames(1);
    LogicaEnemigos& z = zombie();
    EXPECT_TRUE(z.vida0);
    EXPECT_EQ(jugador().CantidadMuertes, 1);
    EXPECT_EQ(score(), 1);
    EXPECT_FALSE(z.sumarPuntos);
    EXPECT_EQ(player_health(), 100);
    EXPECT_FALSE(z.agente->has_destination());
    EXPECT_TRUE(z.agente->is_stopped);
    EXPECT_FALSE(z.collider->enabled());
    tw.run_for(0.5f);
    EXPECT_EQ(z.animator->current_state(), "Dead");
    EXPECT_EQ(player_health(), 100);
}

TEST_F(Zombie, DiesOnceUnderRepeatedDamageAndIsRemovedThreeSecondsLater) {
    tw.load_text(level(player_entry(Vec3(0, 0, 10)) + "," + score_and_overlay() + "," +
                       zombie_entry("Z", Vec3(0), 0, 50)));
    tw.frames(1);
    // 50 health less 40 leaves 10, so the second pass kills. The other eight hits strike a zombie
    // already dead and must add no kill or point.
    for (int i = 0; i < 10; ++i) {
        tw.get<Vida>("/Z")->RecibirDanio(40);
        tw.frames(1);
    }
    EXPECT_EQ(jugador().CantidadMuertes, 1);
    EXPECT_EQ(score(), 1);
    // A call still pending when the object goes must not run on it.
    zombie().invoke("ReiniciarAtaque", 5);
    // Death came on the second of the ten frames, so eight frames have passed since. The checks
    // below then bracket the removal, from 0.05 s before the 3 s mark to about 0.05 s after it.
    const double died = tw->time().time() - 8 * tw.dt();
    while (tw->time().time() < died + 3 - 0.05) tw.frames(1);
    EXPECT_NE(tw.find("/Z"), nullptr);
    tw.run_for(0.1f);
    EXPECT_EQ(tw.find("/Z"), nullptr);
    // Long enough to pass the moment at which the 5 s call would have run on the removed zombie.
    tw.run_for(5);
    EXPECT_EQ(jugador().CantidadMuertes, 1);
}

TEST_F(Zombie, TwoDeathsInOneFrameCountTwoKillsAndTwoPoints) {
    tw.load_text(level(player_entry(Vec3(0, 0, 10)) + "," + score_and_overlay() + "," +
                       zombie_entry("A", Vec3(-3, 0, 0)) + "," + zombie_entry("B", Vec3(3, 0, 0))));
    tw.frames(1);
    // Both are damaged before the next frame, so the two deaths reach the shared kill count and
    // score holder in the same frame. The player, 10 units off, is out of their reach.
    tw.get<Vida>("/A")->RecibirDanio(100);
    tw.get<Vida>("/B")->RecibirDanio(100);
    tw.frames(1);
    EXPECT_EQ(jugador().CantidadMuertes, 2);
    EXPECT_EQ(score(), 2);
}

TEST_F(Zombie, KilledDuringAnAttackStaysStoppedAfterTheSpeedsComeBack) {
    tw.load_text(
        level(player_entry(Vec3(0, 0, 2)) + "," + score_and_overlay() + "," + zombie_entry("Z", Vec3(0))));
    tw.frames(2);
    ASSERT_TRUE(zombie().estaAtacando);
    tw.get<Vida>("/Z")->RecibirDanio(100);
    // 2 s is past the end of the attack at 1.5 s, when the speeds return, but before the removal
    // at 3 s, so the zombie can still be looked up. With speed back at 2, is_stopped is what holds
    // the body in place.
    tw.run_for(2);
    LogicaEnemigos& z = zombie();
    EXPECT_TRUE(z.vida0);
    EXPECT_FALSE(z.estaAtacando);
    EXPECT_EQ(z.agente->speed, 2);
    EXPECT_TRUE(z.agente->is_stopped);
    EXPECT_EQ(player_health(), 75) << "one hit only";
}

TEST_F(Zombie, SetUpErrorsLeaveTheZombieInert) {
    struct Case {
        std::string player_components;
        bool score_holder;
        std::string message;
        bool reached_own_parts;
    };
    // The cases follow the order of set-up: the player's parts first, then the zombie's own, then
    // the score holder. The first two stop before agente is filled in; the third fails after it,
    // so agente shows how far set-up got.
    const Case cases[] = {
        {R"({"type": "LogicaJugador"})", true, "El objeto Jugador no tiene componente vida", false},
        {R"({"type": "Vida"})", true, "el objeto juagdor no tiene componente logicajugador", false},
        {R"({"type": "Vida"}, {"type": "LogicaJugador"})", false, "no hay ningun Puntaje en la escena", true},
    };
    for (const auto& c : cases) {
        TestWorld t;
        // Health 0 would kill a working zombie on its first frame, so vida0 staying false shows
        // that its logic did not run.
        const std::string zombie = zombie_entry("Z", Vec3(0), 0, 0);
        t.load_text(
            level(player_entry(Vec3(0, 0, 2), 100, c.player_components) + "," +
                  (c.score_holder ? score_and_overlay() + "," + zombie : without_score_object(zombie))));
        t.run_for(2);  // the walk clip's event (correr) falls due after 1 s
        LogicaEnemigos& z = *t.get<LogicaEnemigos>("/Z");
        EXPECT_NE(t.errors().find("/Z [LogicaEnemigos]: "), std::string::npos) << t.errors();
        EXPECT_NE(t.errors().find(c.message), std::string::npos) << t.errors();
        EXPECT_TRUE(z.inert());
        EXPECT_EQ(static_cast<bool>(z.agente), c.reached_own_parts) << "set-up stops at the first error";
        EXPECT_FALSE(z.vida0);
        EXPECT_FALSE(t.get<NavAgent>("/Z")->has_destination());
        EXPECT_FALSE(t.get<Animator>("/Z")->get_bool("correr"));
        // Its operations stay reachable by name (console, level data): they do nothing.
        t.get<Vida>("/Z")->valor = 0;
        z.RevisarVida();
        z.Perseguir();
        z.RevisarAtaque();
        z.Atacar();
        z.ReiniciarAtaque();
        EXPECT_FALSE(z.vida0);
        EXPECT_FALSE(z.estaAtacando);
        // In the first case the player has no Vida at all, hence the null check.
        if (Vida* player = t.get<Vida>("/Player3")) EXPECT_FLOAT_EQ(player->valor, 100);
        LogicaJugador::controlPlayer.reset();
    }
}

TEST_F(Zombie, WithoutItsOwnScoreObjectItTakesTheLevelsScoreHolder) {
    // It dies on the first frame, so the point it gives shows which Puntaje it picked. The
    // readout's "puntaje" names another object while the holder's names itself; taking the first
    // Puntaje in the scene would put the point on "/Lectura".
    const std::string z = without_score_object(zombie_entry("Z", Vec3(0), 0, 0));
    // A readout that shows the holder comes first in the scene.
    tw.load_text(
        level(R"({"name": "Lectura", "components": [{"type": "Puntaje", "puntaje": "/Marcador"}]},)" +
              player_entry(Vec3(0, 0, 10)) + "," + score_and_overlay() + "," + z));
    tw.frames(1);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(tw.get<Puntaje>("/Lectura")->valor, 0);
}

}  // namespace
}  // namespace horda::test
