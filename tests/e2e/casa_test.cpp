// Level 1's house, door, lamps and flashlight: the player enters through the door, the
// door's buttons show at it, zombies from every spawn point still reach the player's
// start, and they reach the inside only while the door stands open.
#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>

#include "game/props/OpenDoor.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavMeshGate.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// A complete path over the navmesh from `a` to `b` (not a partial one that stops short).
bool reaches(const NavMesh& mesh, Vec3 a, Vec3 b) {
    const auto from = mesh.nearest(a, Vec3(1, 2, 1)), to = mesh.nearest(b, Vec3(1, 2, 1));
    if (!from || !to) return false;
    dtPolyRef path[1024];
    int n = 0;
    const dtStatus s = mesh.query().findPath(from->poly, to->poly, &from->position.x, &to->position.x,
                                             &mesh.filter(), path, &n, 1024);
    return dtStatusSucceed(s) && !(s & DT_PARTIAL_RESULT) && n > 0 && path[n - 1] == to->poly;
}

class Casa : public ::testing::Test {
protected:
    void SetUp() override {
        tw.load("Nivel1");
        tw.frames(2);
    }
    const NavMesh& mesh() { return *tw->system<NavigationSystem>()->navmesh(); }
    OpenDoor& door() { return *tw.get<OpenDoor>("/Casa/Entrada/Puerta"); }
    TestWorld tw;
};

TEST_F(Casa, TheFlashlightIsOnAtTheStartAndItsButtonSwitchesIt) {
    Light& light = *tw.get<Light>("/Player3/Cabeza/FirstPersonCharacter/Linterna");
    EXPECT_TRUE(light.enabled());
    tw.get<Button>("/HUD/Linterna")->click();
    EXPECT_FALSE(light.enabled());
    tw.get<Button>("/HUD/Linterna")->click();
    EXPECT_TRUE(light.enabled());
}

TEST_F(Casa, SpawnPointsReachThePlayerAndTheInsideOnlyWhileTheDoorIsOpen) {
    EXPECT_TRUE(tw->system<NavigationSystem>()->built_while_loading())
        << "the file's reading matched the objects";
    const Vec3 inside = tw.find("/Casa")->position() + Vec3(0, 0, -1);
    std::vector<Vec3> starts, spawns;
    for (const SceneObject* o : tw->find_all_with_tag("SpawnJugador")) starts.push_back(o->position());
    for (const auto& p : tw.find("/GeneradorZombies")->children()) spawns.push_back(p->position());
    ASSERT_FALSE(starts.empty());
    ASSERT_FALSE(spawns.empty());
    for (const Vec3& from : spawns) {
        SCOPED_TRACE(std::to_string(from.x) + " " + std::to_string(from.z));
        for (const Vec3& s : starts) EXPECT_TRUE(reaches(mesh(), from, s));
        EXPECT_FALSE(reaches(mesh(), from, inside)) << "the door is closed";
    }
    door().ClickOpen();
    tw.run_for(3);
    EXPECT_TRUE(tw.get<NavMeshGate>("/Casa/Entrada/Paso")->open());
    for (const Vec3& from : spawns) {
        SCOPED_TRACE(std::to_string(from.x) + " " + std::to_string(from.z));
        EXPECT_TRUE(reaches(mesh(), from, inside));
        EXPECT_TRUE(reaches(mesh(), inside, from)) << "nothing is trapped inside";
    }
    door().ClickOpen();
    tw.run_for(3);
    EXPECT_FALSE(tw.get<NavMeshGate>("/Casa/Entrada/Paso")->open());
    EXPECT_FALSE(reaches(mesh(), spawns.front(), inside));
}

TEST_F(Casa, ThePlayerAtTheDoorSeesItsButtonAndWalksInOnceItIsOpen) {
    SceneObject* player = tw.find("/Player3");
    const Vec3 doorway = tw.find("/Casa/Entrada")->position();
    const Vec3 out = tw.find("/Casa/Entrada")->forward();  // the door's outside
    // How far out of the doorway the player stands (negative: inside).
    auto outside = [&] { return glm::dot(player->position() - doorway, out); };
    player->set_position(doorway + out * 1.6f + Vec3(0, 1, 0));
    player->set_rotation(quat_look_rotation(-out));
    tw.frames(5);
    EXPECT_TRUE(door().player_inside());
    EXPECT_TRUE(tw.find("/HUD/AbrirPuerta")->active_self());
    EXPECT_FALSE(tw.find("/HUD/CerrarPuerta")->active_self());
    // The game speaks English on screen, its buttons too.
    EXPECT_EQ(tw.get<Text>("/HUD/AbrirPuerta/Texto")->text, "OPEN");
    EXPECT_EQ(tw.get<Text>("/HUD/CerrarPuerta/Texto")->text, "CLOSE");
    // Walking south into the closed door: it stops him.
    auto walk = [&](float seconds) {
        tw->system<InputSystem>()->key("w", true);
        tw.run_for(seconds);
        tw->system<InputSystem>()->key("w", false);
        tw.frames(1);
    };
    walk(1.5f);
    EXPECT_GT(outside(), 0.2f) << "the closed door is solid";
    tw->system<InputSystem>()->key("e", true);  // the desktop key; the HUD button does the same
    tw.frames(1);
    tw->system<InputSystem>()->key("e", false);
    tw.run_for(2.5f);
    EXPECT_TRUE(tw.find("/HUD/CerrarPuerta")->active_self());
    walk(1.5f);
    EXPECT_LT(outside(), -1.0f) << "in through the open door";
}

}  // namespace
}  // namespace horda::test
