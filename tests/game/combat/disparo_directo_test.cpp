// Direct fire: what a shot's closest hit does. The physics layer supplies the hit (here
// a stand-in ray that returns the collider and body the test names).
#include <gtest/gtest.h>

#include "game/combat/Vida.h"
#include "tests/game/combat/CombatScene.h"

namespace horda::test {
namespace {

Ref<SceneObject> g_collider;
Ref<SceneObject> g_body;
Vec3 g_origin{0}, g_direction{0};
const Vec3 kPoint{0.5f, 1.2f, 39.5f};

std::optional<WeaponPlatformSeam::RayHit> ray(World&, const Vec3& origin, const Vec3& direction) {
    g_origin = origin;
    g_direction = direction;
    if (!g_collider) return std::nullopt;
    return WeaponPlatformSeam::RayHit{g_collider.get(), g_body.get(), kPoint, Vec3(0, 0, -1), 40};
}

class Disparo : public ::testing::Test {
protected:
    void SetUp() override {
        WeaponPlatformSeam::clear();
        WeaponPlatformSeam::set_ray_provider(ray);
        g_collider.reset();
        g_body.reset();
        load_combat_scene(tw, "blancos");
        holder = tw.get<ControladorDeArmas>("/Armas");
        tw.run_for(0.6f);
        rifle = tw.get<LogicaArma>("/Armas/Rifle");
    }
    void TearDown() override { WeaponPlatformSeam::clear(); }
    void aim_at(const std::string& collider, const std::string& body = "") {
        g_collider = tw.find(collider);
        g_body = body.empty() ? nullptr : tw.find(body);
    }
    float health(const std::string& path) { return tw.get<Vida>(path)->valor; }
    std::vector<SceneObject*> effects() {
        std::vector<SceneObject*> out;
        for (const auto& r : tw->active_scene()->roots())
            if (r->name() == "combat_impacto(Clone)" && !r->pending_destroy()) out.push_back(r.get());
        return out;
    }

    TestWorld tw;
    ControladorDeArmas* holder = nullptr;
    LogicaArma* rifle = nullptr;
};

TEST_F(Disparo, RayLeavesTheFirePointAlongItsForwardDirection) {
    tw.find("/Armas")->set_euler_angles(Vec3(0, 90, 0));
    rifle->DispararArma();
    const SceneObject* point = tw.find("/Armas/Rifle/PuntoDeDisparo");
    EXPECT_NEAR(glm::distance(g_origin, point->position()), 0, 1e-5);
    EXPECT_NEAR(glm::distance(g_direction, Vec3(1, 0, 0)), 0, 1e-5);
}

TEST_F(Disparo, HitOnAZombieDealsTheWeaponDamageAndLeavesAnEffectForOneSecond) {
    aim_at("/Zombie");
    rifle->DispararArma();
    EXPECT_FLOAT_EQ(health("/Zombie"), 65);
    ASSERT_EQ(effects().size(), 1u);
    Ref<SceneObject> effect = effects()[0];
    EXPECT_NEAR(glm::distance(effect->position(), kPoint), 0, 1e-5);
    EXPECT_NEAR(quat_angle(effect->rotation(), tw.find("/Zombie")->rotation()), 0, 1e-3);
    tw.run_for(0.9f);
    EXPECT_TRUE(effect);
    tw.run_for(0.2f);
    EXPECT_FALSE(effect);
}

TEST_F(Disparo, ColliderOnAChildWithItsOwnBodyDamagesTheBodysOwner) {
    // The arm's collider belongs to the arm's body; the arm has health but is not tagged.
    aim_at("/Grande/Brazo", "/Grande/Brazo");
    rifle->DispararArma();
    EXPECT_FLOAT_EQ(health("/Grande"), 300);
    EXPECT_FLOAT_EQ(health("/Grande/Brazo"), 50);
    // A collider on the child that belongs to the zombie's own body: the zombie is hit.
    aim_at("/Grande/Brazo", "/Grande");
    for (int shot = 0; shot < 2; ++shot) {
        tw.run_for(0.2f);  // past the cadence wait
        rifle->DispararArma();
    }
    EXPECT_FLOAT_EQ(health("/Grande"), 230);
    EXPECT_FLOAT_EQ(health("/Grande/Brazo"), 50);
}

TEST_F(Disparo, HeadZoneHandsAFixedHundredToTheBody) {
    aim_at("/Zombie/Cabeza");
    rifle->DispararArma();
    EXPECT_FLOAT_EQ(health("/Zombie"), 0);
    EXPECT_FLOAT_EQ(health("/Zombie/Cabeza"), 100);
}

TEST_F(Disparo, GrenadeRayDealsNoDamageAndLeavesNoEffect) {
    holder->SeleccionarArma(1);
    tw.run_for(0.6f);
    LogicaArma* g = tw.get<LogicaArma>("/Armas/arms@grenade");
    aim_at("/Zombie");
    g->DispararArma();
    EXPECT_EQ(g->balasEnCartucho, 11);  // the throw itself counts
    EXPECT_FLOAT_EQ(health("/Zombie"), 100);
    EXPECT_TRUE(effects().empty());
}

TEST_F(Disparo, TaggedZombieWithoutHealthReportsTheErrorAndTheFrameGoesOn) {
    aim_at("/Maniqui");
    rifle->BotonApretado();
    rifle->BotonApretadoADS();
    const Vec3 before = rifle->object().local_position();
    tw.frames(1);
    EXPECT_NE(tw.errors().find("/Armas/Rifle [LogicaArma]: no se encontro el componente vida del enemigo"),
              std::string::npos)
        << tw.errors();
    EXPECT_EQ(rifle->balasEnCartucho, 11);
    EXPECT_TRUE(rifle->tiempoNoDisparo);
    EXPECT_TRUE(effects().empty());
    EXPECT_NE(rifle->object().local_position(), before);  // the aiming step still ran
}

TEST_F(Disparo, NothingAheadOrANonZombieChangesNothingBeyondTheShot) {
    rifle->DispararArma();  // nothing hit
    aim_at("/Barril");
    tw.run_for(0.2f);
    rifle->DispararArma();
    EXPECT_EQ(rifle->balasEnCartucho, 10);
    EXPECT_FLOAT_EQ(health("/Barril"), 100);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(tw.errors(), "");
}

}  // namespace
}  // namespace horda::test
