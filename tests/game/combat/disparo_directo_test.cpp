// Direct fire on the physics layer's closest-hit ray: no reach limit, the owner of the
// hit collider's body takes the hit, head zones, the grenade's harmless ray, and a
// tagged zombie without health.
#include <gtest/gtest.h>

#include "game/combat/MetalBarrel.h"
#include "game/combat/Vida.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ImpactSound.h"
#include "platform/render/WorldText.h"
#include "tests/game/combat/CombatScene.h"

namespace horda::test {
namespace {

class Disparo : public ::testing::Test {
protected:
    void SetUp() override {
        load_combat_scene(tw, "blancos");
        holder = tw.get<ControladorDeArmas>("/Armas");
        rifle = tw.get<LogicaArma>("/Armas/Rifle");
        tw.run_for(0.6f);  // past the enabling delay; the bodies are in the physics world
    }
    // Puts the weapon holder at (x, y) looking along +Z (or along `yaw`), shoots once with
    // `weapon` and lets its cadence wait run out.
    void shoot(float x, float y, LogicaArma* weapon = nullptr, float yaw = 0, float z = 0) {
        SceneObject* armas = tw.find("/Armas");
        armas->set_position(Vec3(x, y, z));
        armas->set_euler_angles(Vec3(0, yaw, 0));
        (weapon ? weapon : rifle)->DispararArma();
        tw.run_for(0.2f);
    }
    float health(const std::string& path) { return tw.get<Vida>(path)->valor; }
    // The texts of the floating texts directly under `path`.
    std::vector<std::string> texts_under(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& c : tw.find(path)->children())
            if (c->name() == "TextoFlotante(Clone)") out.push_back(c->get_component<WorldText>()->text);
        return out;
    }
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

TEST_F(Disparo, ClosestHitTakesTheDamageAndReachHasNoLimit) {
    shoot(0, 1);
    EXPECT_FLOAT_EQ(health("/Zombie"), 65);
    EXPECT_FLOAT_EQ(health("/Detras"), 100);  // behind the first zombie
    // 900 units away, hit through a collider on an untagged child of its body.
    shoot(10, 1);
    EXPECT_FLOAT_EQ(health("/Grande"), 265);
    EXPECT_FLOAT_EQ(health("/Grande/Brazo"), 50);
    EXPECT_EQ(tw.errors(), "");
}

TEST_F(Disparo, RayLeavesTheFirePointAlongItsForwardDirection) {
    shoot(-30, 1, nullptr, 90, 40);  // looking along +X through the first zombie
    EXPECT_FLOAT_EQ(health("/Zombie"), 65);
}

TEST_F(Disparo, ImpactEffectAtTheHitPointWithTheZombiesRotationForOneSecond) {
    tw.find("/Armas")->set_position(Vec3(0, 1, 0));
    rifle->DispararArma();
    ASSERT_EQ(effects().size(), 1u);
    Ref<SceneObject> effect = effects()[0];
    EXPECT_NEAR(glm::distance(effect->position(), Vec3(0, 1, 39.5f)), 0, 1e-3);
    EXPECT_NEAR(quat_angle(effect->rotation(), tw.find("/Zombie")->rotation()), 0, 0.1);
    tw.run_for(0.9f);
    EXPECT_TRUE(effect);
    tw.run_for(0.2f);
    EXPECT_FALSE(effect);
}

TEST_F(Disparo, HeadZoneOnItsOwnBodyHandsAFixedHundredToTheZombie) {
    tw.find("/Armas")->set_position(Vec3(0, 1.85f, 0));
    rifle->DispararArma();
    EXPECT_FLOAT_EQ(health("/Zombie"), 0);
    EXPECT_FLOAT_EQ(health("/Zombie/Cabeza"), 100);
    EXPECT_TRUE(tw.get<AudioSource>("/Zombie/Cabeza")->is_playing());
    // Two floating texts: the body's health after the hit, and the head's own.
    EXPECT_EQ(texts_under("/Zombie"), std::vector<std::string>{"0"});
    EXPECT_EQ(texts_under("/Zombie/Cabeza"), std::vector<std::string>{"HEAD SHOT"});
}

TEST_F(Disparo, GrenadeRayDealsNoDamageAndLeavesNoEffect) {
    holder->SeleccionarArma(1);
    tw.run_for(0.6f);
    LogicaArma* g = tw.get<LogicaArma>("/Armas/arms@grenade");
    shoot(0, 1, g);
    EXPECT_EQ(g->balasEnCartucho, 11);  // the throw itself counts
    EXPECT_FLOAT_EQ(health("/Zombie"), 100);
    EXPECT_TRUE(effects().empty());
}

TEST_F(Disparo, TaggedZombieWithoutHealthReportsTheErrorAndTheFrameGoesOn) {
    tw.find("/Armas")->set_position(Vec3(-10, 1, 0));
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
    shoot(50, 1);
    shoot(20, 0.5f);  // the barrel
    EXPECT_EQ(rifle->balasEnCartucho, 10);
    EXPECT_FLOAT_EQ(health("/Barril"), 100);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(tw.errors(), "");
}

TEST_F(Disparo, TheGrenadesRayIgnitesABarrelAndAnUnexplosiveOneClearsMetal) {
    LogicaArma* granada = tw.get<LogicaArma>("/Armas/arms@grenade");
    holder->SeleccionarArma(1);
    tw.run_for(0.6f);
    shoot(30, 0.5f, granada);
    MetalBarrel* barril = tw.get<MetalBarrel>("/Explosivo");
    EXPECT_EQ(granada->metal.get(), barril);
    EXPECT_TRUE(tw.find("/Explosivo/Fuego")->active_self());
    EXPECT_FALSE(barril->vibracion);
    tw.run_for(1.0f);
    shoot(20, 0.5f, granada);
    EXPECT_EQ(granada->metal.get(), nullptr);
    EXPECT_FLOAT_EQ(health("/Barril"), 100);
    EXPECT_EQ(tw.errors(), "");
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// A shot that hits a surface sounds where it hit, as the surface says (ImpactSound); a
// zombie's hit sounds through its impact template instead, and the grenade's ray is no shot.
TEST_F(Disparo, AShotOnASurfaceSoundsWhereItHitButNotOnAZombieOrFromTheGrenade) {
    auto* metal = tw.find("/Barril")->add_component<ImpactSound>();
    metal->clips = {AudioClipRef::load(tw.world(), "impact_metal_1")};
    auto impacts = [&] {
        std::vector<SceneObject*> out;
        for (const auto& r : tw->active_scene()->roots())
            if (r->name() == "OneShotAudio" && !r->pending_destroy()) out.push_back(r.get());
        return out;
    };
    tw.find("/Armas")->set_position(Vec3(20, 0.5f, 0));
    rifle->DispararArma();
    ASSERT_EQ(impacts().size(), 1u);
    const Vec3 at = impacts()[0]->position();
    EXPECT_NEAR(at.x, 20, 1e-3);
    EXPECT_LT(at.z, 10);  // on the barrel's near side
    EXPECT_GT(at.z, 9);
    tw.run_for(1.0f);
    EXPECT_TRUE(impacts().empty());  // gone with its clip

    shoot(0, 1);  // the zombie
    EXPECT_TRUE(impacts().empty());
    holder->SeleccionarArma(1);
    tw.run_for(0.6f);
    shoot(20, 0.5f, tw.get<LogicaArma>("/Armas/arms@grenade"));
    EXPECT_TRUE(impacts().empty());
    EXPECT_EQ(tw.errors(), "");
}

}  // namespace
}  // namespace horda::test
