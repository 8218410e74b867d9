// The level files as data: each of the four levels loads headless with no error, builds its
// navigation mesh, every zombie gate and player start stands on it, and a zombie can walk from
// every gate to every player start. The player rig, HUD and keys come from the same templates.
#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>

#include <string>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

class Nivel : public ::testing::TestWithParam<const char*> {
protected:
    TestWorld tw;
};

// Within a step of the point, horizontally within a few centimetres.
void expect_on_mesh(const NavMesh& mesh, SceneObject* o) {
    const Vec3 p = o->position();
    const auto on = mesh.nearest(p, Vec3(0.5f, 1.6f, 0.5f));
    ASSERT_TRUE(on.has_value()) << o->path() << " is off the navigation mesh";
    EXPECT_LT(glm::length(Vec3(on->position.x - p.x, 0, on->position.z - p.z)), 0.05f) << o->path();
}

bool walkable(const NavMesh& mesh, const Vec3& from, const Vec3& to) {
    const auto a = mesh.nearest(from, Vec3(0.5f, 1.6f, 0.5f));
    const auto b = mesh.nearest(to, Vec3(0.5f, 1.6f, 0.5f));
    if (!a || !b) return false;
    dtPolyRef path[1024];
    int count = 0;
    const dtStatus s = mesh.query().findPath(a->poly, b->poly, &a->position.x, &b->position.x, &mesh.filter(),
                                             path, &count, 1024);
    return dtStatusSucceed(s) && !dtStatusDetail(s, DT_PARTIAL_RESULT) && count > 0 &&
           path[count - 1] == b->poly;
}

TEST_P(Nivel, LoadsWithNoErrorAndEveryGateAndStartIsOnTheMeshAndConnected) {
    tw.load(GetParam());
    tw.frames(2);
    EXPECT_EQ(tw.errors(), "");
    const NavigationSystem* nav = tw->system<NavigationSystem>();
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(nav->navmesh(), nullptr);
    const NavMesh& mesh = *nav->navmesh();
    EXPECT_GT(mesh.polygon_count(), 0);

    SceneObject* generador = tw.find("/GeneradorZombies");
    ASSERT_NE(generador, nullptr);
    ASSERT_GE(generador->children().size(), 3u);
    const std::vector<SceneObject*> inicios = tw->find_all_with_tag("SpawnJugador");
    ASSERT_GE(inicios.size(), 2u);
    for (SceneObject* inicio : inicios) expect_on_mesh(mesh, inicio);
    for (const auto& puerta : generador->children()) {
        expect_on_mesh(mesh, puerta.get());
        for (SceneObject* inicio : inicios)
            EXPECT_TRUE(walkable(mesh, puerta->position(), inicio->position()))
                << "no way from " << puerta->path() << " to " << inicio->path();
    }
    // The rig and the HUD are the templates' (a change to them reaches every level).
    EXPECT_NE(tw.find("/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/arms@bpPistol"), nullptr);
    EXPECT_NE(tw.find("/HUD/Resultado/Panel/Siguiente"), nullptr);
    EXPECT_NE(tw.find("/Visor/Mira"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Niveles, Nivel, ::testing::Values("Nivel1", "Nivel2", "Nivel3", "Nivel4"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace horda::test
