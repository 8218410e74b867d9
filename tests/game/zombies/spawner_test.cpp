// Zombie spawners: totals, waves per spawn point, timing, stopping rules and the log.
#include <gtest/gtest.h>

#include "game/flow/Datos.h"
#include "game/zombies/EnemigosGenerador.h"
#include "game/zombies/GeneradorDeEnemigos.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using horda::test::TestWorld;

// Loads small generated levels into a TestWorld and checks how many zombies the two spawner
// components create, when they create them and what they log. points and level write the scene
// text, the world loads it and runs its frames, and zombies_in counts the result by tag.
// EnemigosGenerador works from the amount held by the Datos object of the same level. Datos::datos
// is static and shared by the worlds, so it is cleared after each test and after each case of the
// loops that load a Datos object.
std::string points(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        // The comma goes before each entry but the first, so n = 0 yields an empty string and the
        // children list stays valid JSON.
        if (i) s += ",";
        // Point i stands at x = 3 * i and is turned 90 degrees about y, so a zombie's place and
        // facing tell which point it came from.
        s += R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 3) +
             R"(, 0, 5], "rotation": [0, 90, 0]})";
    }
    return s;
}

// The start count goes into the spawner's own cantidadZombies, while cantidad goes into Datos.
// Passing fewer than six templates builds the list that the spawner refuses.
std::string level(int cantidad, int spawn_points, int start_count = 0, int templates = 6) {
    std::string list;
    for (int i = 1; i <= templates; ++i)
        list += std::string(i > 1 ? "," : "") + "\"zombies_simple" + std::to_string(i) + "\"";
    return R"({"objects": [
      {"name": "Datos", "components": [{"type": "Datos", "Cantidad": )" +
           std::to_string(cantidad) + R"(}]},
      {"name": "Generador", "components": [{"type": "EnemigosGenerador", "zombies": [)" +
           list + R"(], "cantidadZombies": )" + std::to_string(start_count) + R"(}],
       "children": [)" +
           points(spawn_points) + "]}]}";
}

int zombies_in(TestWorld& tw) { return static_cast<int>(tw->find_all_with_tag("Enemigo").size()); }

class Spawner : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test body early and so skips the reset at the end of its
    // loop.
    void TearDown() override { Datos::datos.reset(); }
};

TEST_F(Spawner, WavesFillEverySpawnPointUntilTheTotalIsReached) {
    struct Case {
        int cantidad, spawn_points, start, total, created;
    };
    // The total is four times cantidad, and the count is compared with it before a wave, not
    // within one. With 2 and three points the count goes 0, 3, 6, 9: at 6 it is still below 8, so
    // a full third wave comes. Starting at 5, one wave reaches 8 and only 3 zombies are created.
    const Case cases[] = {
        {2, 4, 0, 8, 8},                   // two waves
        {2, 3, 0, 8, 9},                   // the last wave is always complete
        {0, 3, 0, 0, 0},                   // nothing to do
        {2, 3, 5, 8, 3},                   // a start count shifts the stopping rule
        {1, 3, 4, 4, 0}, {2, 0, 0, 8, 0},  // no spawn points: it keeps waiting, wave after wave
    };
    for (const auto& c : cases) {
        TestWorld tw;
        tw.load_text(level(c.cantidad, c.spawn_points, c.start));
        tw.frames(1);
        auto* g = tw.get<EnemigosGenerador>("/Generador");
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Total, c.total);
        // Waves come about 5 s apart, so the 9 zombies of the longest case are there after some 10
        // s; the remaining time would show a wave too many.
        tw.run_for(30);
        EXPECT_EQ(zombies_in(tw), c.created) << c.cantidad << " " << c.spawn_points << " " << c.start;
        // The counter goes on from the start count, so it is not the number of zombies created: 5
        // + 3 = 8 in the fourth case.
        EXPECT_EQ(g->cantidadZombies, c.start + c.created);
        Datos::datos.reset();
    }
}

// The level's crowd makes room for every zombie the spawner will create, whatever the
// scene's own maxAgents says.
TEST_F(Spawner, TheCrowdMakesRoomForTheWholeHorde) {
    struct Case {
        int cantidad, spawn_points, start, room;
    };
    // Room is needed only for zombies still to come, rounded up to whole waves: 9 for a total of 8
    // with three points, but 3 when the count starts at 5. With nothing to create, the capacity
    // stays at the scene's 1.
    for (const Case c : {Case{2, 3, 0, 9}, Case{2, 4, 0, 8}, Case{2, 3, 5, 3}, Case{0, 3, 0, 1}}) {
        TestWorld tw;
        std::string scene = level(c.cantidad, c.spawn_points, c.start);
        // Replaces the opening brace with one that is followed by the settings, so the text
        // remains a single JSON object.
        scene.replace(0, 1, R"({"settings": {"navigation": {"maxAgents": 1}},)");
        tw.load_text(scene);
        tw.frames(1);
        EXPECT_EQ(tw->system<horda::NavigationSystem>()->crowd_capacity(), c.room)
            << c.cantidad << " " << c.spawn_points << " " << c.start;
        Datos::datos.reset();
    }
}

TEST_F(Spawner, FirstWaveBeforeTheFirstFrameThenOneEveryIntervalOfGameTime) {
    TestWorld tw;
    tw.load_text(level(5, 3));
    tw.frames(1);  // starts run before the first per-frame step
    EXPECT_EQ(zombies_in(tw), 3);
    auto zs = tw->find_all_with_tag("Enemigo");
    // Index 1 is the second spawn point, at x = 3; its 90 degree turn makes the zombie face along
    // +x.
    EXPECT_EQ(zs[1]->position(), horda::Vec3(3, 0, 5));
    EXPECT_NEAR(zs[1]->forward().x, 1.0f, 1e-5);
    EXPECT_NE(zs[0]->name().find("(Clone)"), std::string::npos);
    // Together with the first frame this stops just short of the 5 s interval, and the 0.2 s that
    // follow cross it.
    tw.run_for(4.9f);
    EXPECT_EQ(zombies_in(tw), 3);
    tw.run_for(0.2f);
    EXPECT_EQ(zombies_in(tw), 6);
    tw->time().set_scale(0);  // frozen: no wave falls due
    tw.run_for(20);
    EXPECT_EQ(zombies_in(tw), 6);
}

TEST_F(Spawner, FewerThanSixTemplatesIsRefusedWithAMessage) {
    TestWorld tw;
    tw.load_text(level(2, 3, 0, 5));
    tw.run_for(10);
    EXPECT_EQ(zombies_in(tw), 0);
    EXPECT_EQ(tw.get<EnemigosGenerador>("/Generador")->Total, 8)
        << "a level without zombies must not count as won";
    EXPECT_NE(tw.errors().find("al menos seis plantillas"), std::string::npos) << tw.errors();
}

TEST_F(Spawner, AMissingOrEmptyTemplateIsRefusedWhenTheLevelLoads) {
    std::string missing = level(2, 3);
    // 15 is the length of zombies_simple6 without its quotes, which stay in place around the new
    // name.
    missing.replace(missing.find("zombies_simple6"), 15, "zombies_nada");
    TestWorld tw;
    try {
        tw.load_text(missing);
        ADD_FAILURE() << "loaded a spawner with a missing template";
    } catch (const horda::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("zombies_nada"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("zombies"), std::string::npos) << e.what();
    }

    std::string empty = level(2, 3);
    // 17 characters include both quotes, so the entry becomes a JSON null. That loads, and the
    // refusal comes only when the spawner runs; its message counts from 0, hence 3 for the fourth
    // template.
    empty.replace(empty.find("\"zombies_simple4\""), 17, "null");
    TestWorld tw2;
    tw2.load_text(empty);
    tw2.run_for(10);
    EXPECT_EQ(zombies_in(tw2), 0);
    EXPECT_NE(tw2.errors().find("falta la plantilla de zombi 3"), std::string::npos) << tw2.errors();
}

TEST_F(Spawner, WithoutTheCarrierItStopsWithAnError) {
    TestWorld tw;
    tw.load_text(R"({"objects": [{"name": "Generador", "components": [{"type": "EnemigosGenerador",
        "zombies": ["zombies_simple1","zombies_simple2","zombies_simple3","zombies_simple4","zombies_simple5","zombies_simple6"]}],
        "children": [{"name": "P"}]}]})");
    tw.run_for(10);
    EXPECT_EQ(zombies_in(tw), 0);
    EXPECT_NE(tw.errors().find("no existe el objeto Datos"), std::string::npos);
}

TEST_F(Spawner, SimpleSpawnerMakesSixWavesAndLogsTheCount) {
    struct Case {
        int start, spawn_points, created;
        std::vector<std::string> lines;
    };
    // Here the start count is a number of waves, not of zombies: from 0, six waves at two points
    // make 12, and from 5 only the wave logged as 5 is left.
    const Case cases[] = {
        {0, 2, 12, {"0", "1", "2", "3", "4", "5"}},
        {5, 2, 2, {"5"}},
        {6, 2, 0, {}},
        {0, 0, 0, {"0", "1", "2", "3", "4", "5"}},  // no spawn points: it still counts its waves and ends
    };
    for (const auto& c : cases) {
        TestWorld tw;
        tw.load_text(
            R"({"objects": [{"name": "G", "components": [{"type": "GeneradorDeEnemigos", "zombie": "zombies_simple1",
            "tiempoDeGeneracion": 1, "cantidadZombies": )" +
            std::to_string(c.start) + R"(}], "children": [)" + points(c.spawn_points) + "]}]}");
        tw.run_for(10);
        EXPECT_EQ(zombies_in(tw), c.created) << c.start;
        std::vector<std::string> numbers;
        // Keeps only the lines that begin with a digit, so other log output does not disturb the
        // comparison. The cast is needed because isdigit is undefined for negative char values.
        for (const auto& l : tw->log().lines())
            if (!l.empty() && std::isdigit(static_cast<unsigned char>(l[0]))) numbers.push_back(l);
        EXPECT_EQ(numbers, c.lines) << c.start;
    }
}

}  // namespace
