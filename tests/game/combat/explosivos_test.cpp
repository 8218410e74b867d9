// Explosives, barrels and props on a small floor (tests/fixtures/combat/explosivos.json):
// the blast's first-match rule, barrel ignition paths and their guards, chain bursts,
// chunks pushed as forces, the fading light, props, taps through the camera ray, and
// the launchers.
#include <gtest/gtest.h>

#include "game/combat/Explosion.h"
#include "game/combat/Granada.h"
#include "game/combat/LanzadorProyectil.h"
#include "game/combat/MetalBarrel.h"
#include "game/combat/PrefabShooting.h"
#include "game/combat/Vida.h"
#include "game/props/destruction.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/combat/CombatScene.h"

namespace horda::test {
namespace {

class Explosivos : public ::testing::Test {
public:
    void SetUp() override {
        tw->app().screen_width = 800;
        tw->app().screen_height = 600;
        load_combat_scene(tw, "explosivos");
        tw.frames(2);  // started, bodies in the physics world
    }
    MetalBarrel* barril(const std::string& path) { return tw.get<MetalBarrel>(path); }
    bool ardiendo(const std::string& path) { return tw.find(path + "/Fuego")->active_self(); }
    bool reventado(const std::string& path) {
        return !tw.find(path)->get_component<MeshRenderer>()->enabled();
    }
    float vida(const std::string& path) { return tw.get<Vida>(path)->valor; }
    // Bursts of barrels near the zombie, counted by the 100s it lost to blasts (each burst
    // reaches its two colliders: 200 a burst).
    int golpes_al_zombie() { return static_cast<int>((1000 - vida("/Zombie")) / 100); }
    // The camera turned towards `path` (aiming at its middle) and a finger tapping the
    // screen's centre.
    void tocar(const std::string& path, float altura = 0.5f) {
        SceneObject* camara = tw.find("/FirstPersonCharacter");
        const Vec3 d = tw.find(path)->position() + Vec3(0, altura, 0) - camara->position();
        camara->set_rotation(glm::quatLookAtLH(glm::normalize(d), kUp));
        Input& in = tw->system<InputSystem>()->input();
        in.touch_down(7, Vec2(400, 300));
        tw.frames(1);
        in.touch_up(7, Vec2(400, 300));
        tw.frames(1);
    }

    TestWorld tw;
};

TEST_F(Explosivos, BlastHurtsOnlyZombiesOnceForEachOwnColliderAndIgnitesBarrels) {
    SceneObject* granada =
        tw->instantiate(tw->prefabs().get("combat_granada_explosiva"), Vec3(0.5f, 1, 9), Quat(1, 0, 0, 0));
    tw.run_for(1.9f);
    EXPECT_FLOAT_EQ(vida("/Zombie"), 1000);  // the fuse is 2 s
    tw.run_for(0.2f);
    EXPECT_TRUE(granada->get_component<Explosion>()->blown());
    EXPECT_FLOAT_EQ(vida("/Zombie"), 800);         // two colliders on its own object
    EXPECT_FLOAT_EQ(vida("/Zombie/Cabeza"), 100);  // a hit zone on a child: nothing
    EXPECT_FLOAT_EQ(vida("/Jugador"), 100);        // the player never
    EXPECT_TRUE(ardiendo("/B1"));                  // 3.5 away: inside the radius of 4
    EXPECT_FALSE(ardiendo("/B2"));
    EXPECT_FALSE(ardiendo("/Lejano"));
    tw.run_for(3.0f);
    EXPECT_FALSE(granada->pending_destroy());  // the explosive itself stays
    EXPECT_EQ(tw.errors(), "");
}

TEST_F(Explosivos, TwoBarrelsInEachOthersRadiusBurstOneAfterTheOther) {
    barril("/B1")->Explosion();
    tw.run_for(2.9f);
    EXPECT_TRUE(ardiendo("/B1"));
    EXPECT_FALSE(reventado("/B1"));
    tw.run_for(0.2f);
    EXPECT_TRUE(reventado("/B1"));
    EXPECT_FALSE(ardiendo("/B1"));
    EXPECT_FALSE(tw.find("/B1")->get_component<Collider>()->enabled());
    EXPECT_TRUE(tw.find("/B1")->get_component<RigidBody>()->is_kinematic);
    EXPECT_TRUE(ardiendo("/B2"));  // ignited by the first blast
    EXPECT_EQ(golpes_al_zombie(), 2);
    tw.run_for(3.0f);
    EXPECT_TRUE(reventado("/B2"));
    EXPECT_EQ(golpes_al_zombie(), 2);  // 6 from B2: outside its radius of 5
    tw.run_for(5.1f);
    EXPECT_EQ(tw.find("/B1"), nullptr);  // DestroyAfterTime, 5 s after the burst
}

TEST_F(Explosivos, IgnitionPathsHaveTheirOwnGuards) {
    struct Caso {
        const char* nombre;
        std::function<void(Explosivos&)> encender;
        int golpes;  // bursts times two colliders of the zombie
    };
    const Caso casos[] = {
        {"a burning barrel hit again changes nothing",
         [](Explosivos& t) {
             t.barril("/B1")->Explosion();
             t.barril("/B1")->Explosion();
         },
         2},
        {"a tap on a burning barrel schedules a second burst",
         [](Explosivos& t) {
             t.barril("/B1")->Explosion();
             t.tocar("/B1");
         },
         4},
        {"a second tap does nothing",
         [](Explosivos& t) {
             t.tocar("/B1");
             t.tocar("/B1");
         },
         2},
        {"no tap when BreakByClick is off",
         [](Explosivos& t) {
             t.barril("/B1")->BreakByClick = false;
             t.tocar("/B1");
         },
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();                           // the scene loaded afresh
        barril("/B2")->vibracion = false;  // keep the chain out of the count
        barril("/B2")->BreakByClick = false;
        c.encender(*this);
        tw.run_for(3.5f);
        EXPECT_EQ(golpes_al_zombie(), c.golpes);
    }
}

TEST_F(Explosivos, BulletsOf34NeedThreeHitsAndDestroyThemselves) {
    SceneObject* lanzador = tw.find("/Lanzador");
    lanzador->set_position(Vec3(40, 0.5f, 5));  // the lone barrel ahead, 5 away
    const int esperado[] = {66, 32, -2};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(ardiendo("/Lejano"));
        tw.get<PrefabShooting>("/Lanzador")->Disparo();
        tw.run_for(0.5f);
        EXPECT_EQ(barril("/Lejano")->Health, esperado[k]);
        EXPECT_EQ(tw->find("combat_bala(Clone)"), nullptr);  // gone on its collision
    }
    EXPECT_TRUE(ardiendo("/Lejano"));
    EXPECT_TRUE(tw->is_invoking(*barril("/Lejano"), "Crushing"));
}

TEST_F(Explosivos, ABurstThrowsTheChunksAsForcesAndTheLightFades) {
    barril("/Lejano")->BurningTime = 0;
    barril("/Lejano")->explosionForce = 0;  // the blast would push the chunks too
    barril("/Lejano")->Explosion();
    tw.frames(1);  // the burst
    SceneObject* trozo1 = tw.find("/Lejano/Trozo1");
    SceneObject* trozo2 = tw.find("/Lejano/Trozo2");
    ASSERT_TRUE(trozo1->active_self());
    ASSERT_TRUE(trozo2->active_self());
    tw.frames(1);  // one physics step or more
    // 200 over one step of 0.02 s on 2 kg: 2 units per second, along each chunk's own -z.
    EXPECT_NEAR(trozo1->get_component<RigidBody>()->velocity().z, 2.0f, 0.05f);  // turned around: +z
    EXPECT_NEAR(trozo2->get_component<RigidBody>()->velocity().z, -2.0f, 0.05f);
    EXPECT_GT(glm::length(trozo1->get_component<RigidBody>()->angular_velocity()), 0);
    Light* luz = tw.get<Light>("/Lejano/Trozo1/Luz");
    const float antes = luz->intensity;
    tw.set_dt(0.02f);
    tw.frames(1);
    EXPECT_NEAR(antes - luz->intensity, 0.3f, 1e-4f);
    tw.run_for(1);
    EXPECT_EQ(luz->intensity, 0);  // 3 is no multiple of 0.3 in floats: it stops at dark, not below
}

TEST_F(Explosivos, PropsBreakOnTapOncePickupsAndBlasts) {
    tocar("/Vacia", 1);
    destruction* vacia = tw.get<destruction>("/Vacia");
    EXPECT_FALSE(vacia->BreakByClick);
    EXPECT_FALSE(tw.find("/Vacia")->get_component<MeshRenderer>()->enabled());
    EXPECT_FALSE(tw.find("/Vacia")->get_component<Collider>()->enabled());
    tw.run_for(3.1f);
    EXPECT_EQ(tw.find("/Vacia"), nullptr);  // empty Chunks: it simply vanished, then went

    // The crate: not by a tap (BreakByClick off), not by a collision with another tag.
    tocar("/Caja");
    EXPECT_TRUE(tw.find("/Caja/Tapa")->active_self());
    SceneObject* caja = tw.find("/Caja");
    // A bullet object flying into it, first with the wrong tag's case, then with "Pickup".
    for (const char* tag : {"pickup", "Pickup"}) {
        SceneObject* cosa = tw->instantiate(tw->prefabs().get("combat_bala"),
                                            caja->position() + Vec3(0, 0.5f, -1), Quat(1, 0, 0, 0));
        cosa->set_tag(tag);
        cosa->get_component<RigidBody>()->set_velocity(Vec3(0, 0, 5));
        tw.run_for(0.5f);
        if (std::string(tag) == "pickup") {
            EXPECT_TRUE(tw.find("/Caja/Tapa")->active_self());
        }
    }
    EXPECT_FALSE(tw.find("/Caja/Tapa")->active_self());
    EXPECT_TRUE(tw.find("/Caja/Polvo")->active_self());
    EXPECT_TRUE(tw.find("/Caja/Tabla")->active_self());
    EXPECT_EQ(tw.errors(), "");
}

TEST_F(Explosivos, ATapTakenByTheUiOrADragReachesNoProp) {
    // A full-screen button over the view takes the tap.
    tw->load_scene_from_text("ui", R"({"objects": [
      {"name": "Suelo", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [120, 1, 120]}]},
      {"name": "FirstPersonCharacter", "position": [0, 1, 0], "components": [{"type": "Camera"}, {"type": "ClickRaycaster"}]},
      {"name": "Vacia", "position": [0, 0, 10],
       "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 2]},
                      {"type": "destruction", "AutoDestroy": false, "BreakByClick": true}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Boton", "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1]},
                                         {"type": "Image"}, {"type": "Button"}]}]}]})");
    tw.frames(2);
    tocar("/Vacia", 1);
    EXPECT_TRUE(tw.get<destruction>("/Vacia")->BreakByClick);
    tw.find("/Canvas/Boton")->set_active(false);
    // A finger that drags (looking around) is no tap.
    Input& in = tw->system<InputSystem>()->input();
    in.touch_down(3, Vec2(400, 300));
    tw.frames(1);
    in.touch_move(3, Vec2(430, 300));
    tw.frames(1);
    in.touch_up(3, Vec2(400, 300));
    tw.frames(1);
    EXPECT_TRUE(tw.get<destruction>("/Vacia")->BreakByClick);
    tocar("/Vacia", 1);
    EXPECT_FALSE(tw.get<destruction>("/Vacia")->BreakByClick);
}

TEST_F(Explosivos, TheLaunchers) {
    // ArrojarGranada, by name only: one unit ahead, no rotation, 500 up over one step.
    tw.find("/Lanzador")->set_euler_angles(Vec3(0, 90, 0));
    const OpInfo* op = Registry::instance().find("Granada")->find_op("ArrojarGranada");
    ASSERT_NE(op, nullptr);
    op->call(*tw.get<Granada>("/Lanzador"), {});
    SceneObject* granada = tw->find("combat_granada(Clone)");
    ASSERT_NE(granada, nullptr);
    EXPECT_NEAR(glm::distance(granada->position(), Vec3(1, 1, 0)), 0, 1e-4f);
    EXPECT_EQ(granada->rotation(), Quat(1, 0, 0, 0));
    tw.set_dt(0.02f);
    tw.frames(1);
    EXPECT_NEAR(granada->get_component<RigidBody>()->velocity().y, 10.0f, 0.05f);  // 500 / 1 × 0.02
    // LanzarBazuka: a copy at the launcher, no rotation, no motion, never removed.
    tw.get<LanzadorProyectil>("/Lanzador")->LanzarBazuka();
    tw.frames(1);
    EXPECT_EQ(tw->find_all_with_tag("Granada").size(), 2u);
    tw.run_for(10);
    EXPECT_EQ(tw->find_all_with_tag("Granada").size(), 2u);
}

// Rockets that leave an explosion on every contact of their trigger, none on the player.
TEST_F(Explosivos, RocketsLeaveAnExplosionOnEveryContact) {
    auto explosiones = [&] {
        size_t n = 0;
        for (const auto& r : tw->active_scene()->roots()) n += r->name() == "combat_explosion(Clone)";
        return n;
    };
    LogicaArma* rpg = tw.get<LogicaArma>("/arms@rpg");
    // From inside the player's body: no contact there, and nothing else ahead.
    tw.find("/arms@rpg")->set_position(Vec3(1.5f, 1, 10));
    rpg->Bazuka();
    tw.run_for(1);
    EXPECT_EQ(explosiones(), 0u);
    // At the zombie: its two colliders are brushed in a row, two explosions.
    tw.find("/arms@rpg")->set_position(Vec3(0, 1, 0));
    rpg->Bazuka();
    tw.run_for(1);
    EXPECT_EQ(explosiones(), 2u);
    EXPECT_TRUE(tw.logged("ha chocado con algo"));
    EXPECT_FLOAT_EQ(vida("/Zombie"), 1000);
    tw.run_for(1.6f);  // each blows 2 s after its first frame, onto both colliders
    EXPECT_FLOAT_EQ(vida("/Zombie"), 600);
    EXPECT_NE(tw->find("rocket (1)(Clone)"), nullptr);  // the rocket flies on after its contacts
    tw.run_for(0.5f);
    EXPECT_EQ(tw->find("rocket (1)(Clone)"), nullptr);  // Bazuka's removal, 3 s after launch

    // Lanzar: the rocket ignores the collider of the launcher's root; the first
    // "rocket (1)(Clone)" goes 3 s later.
    rpg->Lanzar();
    ASSERT_TRUE(rpg->instantiatedProjectile);
    SceneObject* cohete = &rpg->instantiatedProjectile->object();
    EXPECT_EQ(cohete->name(), "rocket (1)(Clone)");
    tw.run_for(2.9f);
    EXPECT_NE(tw->find("rocket (1)(Clone)"), nullptr);
    tw.run_for(0.2f);
    EXPECT_EQ(tw->find("rocket (1)(Clone)"), nullptr);
}

}  // namespace
}  // namespace horda::test
