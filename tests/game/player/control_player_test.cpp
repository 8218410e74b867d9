// Player placement at a random spawn point, then the countdown.
#include <gtest/gtest.h>

#include "game/player/ControlPlayer.h"
#include "game/player/Timer.h"
#include "tests/game/player/PlayerLevel.h"

namespace horda::test {
namespace {

// Placement is checked against exact values. The random choice is reduced to one point, and the
// player gets a rotation that the placement has to leave alone.
TEST_F(PlayerLevel, PlacementMovesOnlyThePositionThenStartsTheCountdown) {
    load_level([](std::string& s) {
        // Retagging Spawn2 leaves Spawn1 as the only candidate, so the position below can be
        // asserted exactly.
        replace_once(s, R"({"name": "Spawn2", "tag": "SpawnJugador", "position": [-4, 0, 7]})",
                     R"({"name": "Spawn2", "tag": "Otro", "position": [-4, 0, 7]})");
        replace_once(s, R"("position": [0, 1, 0],)", R"("position": [0, 1, 0], "rotation": [0, 90, 0],)");
    });
    // Still empty after the load: placement and countdown come with the first frame.
    EXPECT_EQ(text("/HUD/Tiempo"), "");
    tw.frames(1);
    SceneObject& player = *tw.find("/Player3");
    EXPECT_EQ(player.position(), Vec3(10, 0, 5));
    EXPECT_NEAR(player.euler_angles().y, 90, 1e-3);
    EXPECT_EQ(tw.get<ControlPlayer>("/Reloj")->puntoseleccionado.get(), tw.find("/Spawn1"));
    EXPECT_EQ(text("/HUD/Tiempo"), "1:00");
    EXPECT_TRUE(tw.get<Timer>("/Reloj")->is_invoking("updateTimer"));
}

TEST_F(PlayerLevel, EverySpawnPointCanBeChosenWithEqualChance) {
    load_level();
    tw.frames(1);
    ControlPlayer& cp = *tw.get<ControlPlayer>("/Reloj");
    int at_spawn1 = 0;
    const int trials = 400;
    for (int i = 0; i < trials; ++i) {
        cp.playerPoint();
        if (cp.puntoseleccionado.get() == tw.find("/Spawn1")) ++at_spawn1;
        EXPECT_EQ(tw.find("/Player3")->position(), cp.puntoseleccionado->position());
    }
    // Binomial(400, 0.5): 200 ± 10 standard deviation; a fixed seed keeps it stable.
    EXPECT_GT(at_spawn1, 150);
    // Each bound lies 50 from the mean of 200, five standard deviations away. A choice stuck on
    // one point (0 or 400) fails, a slight bias does not.
    EXPECT_LT(at_spawn1, 250);
}

TEST_F(PlayerLevel, NoSpawnPointEndsTheSetUpBeforeTheCountdown) {
    load_level([](std::string& s) {
        // The tag is changed on the component that searches, not on the spawn points, so the
        // search finds nothing and the error names 'Ninguno'.
        replace_once(s, R"("tag": "SpawnJugador", "playerPrefabs")", R"("tag": "Ninguno", "playerPrefabs")");
    });
    tw.frames(3);
    EXPECT_NE(tw.errors().find("No hay puntos de aparicion con la etiqueta 'Ninguno'"), std::string::npos);
    EXPECT_EQ(text("/HUD/Tiempo"), "");
    EXPECT_FALSE(tw.get<Timer>("/Reloj")->is_invoking("updateTimer"));
    EXPECT_EQ(tw.find("/Player3")->position(), Vec3(0, 1, 0));
}

}  // namespace
}  // namespace horda::test
