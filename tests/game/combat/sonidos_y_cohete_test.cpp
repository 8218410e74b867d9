// The sounds of a death and of a break, and the rocket launcher Disparador.
#include <gtest/gtest.h>

#include "game/combat/Disparador.h"
#include "game/combat/Vida.h"
#include "game/props/destruction.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/zombies/ZombieLevel.h"

namespace horda::test {
namespace {

size_t voices(TestWorld& tw) { return tw->system<AudioSystem>()->voice_count(); }

class Sonidos : public ZombieLevel {};

// A zombie that dies says so once: one new sound on its death frame, none without its
// death clip, none on the frames after.
TEST_F(Sonidos, AZombieSoundsItsDeathOnce) {
    for (const bool with_clip : {true, false}) {
        tw.load_text(level(player_entry(Vec3(0, 0, 10)) + "," + score_and_overlay() + "," +
                           zombie_entry("Z", Vec3(0), 0, 50)));
        tw.frames(2);
        ASSERT_TRUE(zombie().SonidoDeath) << "the zombie fixture names its death clip";
        if (!with_clip) zombie().SonidoDeath = {};
        const size_t before = voices(tw);
        tw.get<Vida>("/Z")->RecibirDanio(60);
        tw.frames(1);
        EXPECT_EQ(voices(tw), before + (with_clip ? 1 : 0)) << with_clip;
        tw.get<Vida>("/Z")->RecibirDanio(60);
        tw.frames(1);
        EXPECT_EQ(voices(tw), before + (with_clip ? 1 : 0)) << with_clip;
    }
}

// A prop that breaks plays its own source's clip (the break sound), with or without a tap.
TEST(PropSonido, ABreakPlaysThePropsSound) {
    TestWorld tw;
    tw.load_text(R"({"objects": [
      {"name": "Caja", "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "AudioSource", "clip": "prop_break", "play_on_awake": false},
        {"type": "destruction", "AutoDestroy": false}]},
      {"name": "Muda", "position": [5, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "destruction", "AutoDestroy": false}]}]})");
    tw.frames(1);
    AudioSource* source = tw.find("/Caja")->get_component<AudioSource>();
    ASSERT_TRUE(source->clip);
    EXPECT_FALSE(source->is_playing());
    tw.get<destruction>("/Caja")->Crushing();
    EXPECT_TRUE(source->is_playing());
    tw.get<destruction>("/Muda")->Crushing();  // no source: it breaks silently
    EXPECT_EQ(tw.errors(), "");
}

// Lanzar: a copy of the projectile from the launcher along its forward direction at
// `speed`, kept in instantiatedProjectile, ignoring the collider of the launcher's root;
// the first "rpgrocket Variant(Clone)" is removed 3 s later.
TEST(DisparadorTest, LanzarLaunchesForwardAtItsSpeedAndRemovesTheRocketThreeSecondsLater) {
    TestWorld tw;
    tw.load_text(R"({"objects": [
      {"name": "Jugador", "position": [0, 1, 0], "components": [{"type": "CapsuleCollider"}], "children": [
        {"name": "Boca", "position": [0, 0.5, 0], "rotation": [0, 90, 0],
         "components": [{"type": "Disparador", "projectile": "disparador_cohete", "speed": 12}]}]}]})");
    tw.frames(1);
    Disparador* d = tw.get<Disparador>("/Jugador/Boca");
    ASSERT_NE(d, nullptr);
    d->Lanzar();
    ASSERT_TRUE(d->instantiatedProjectile);
    RigidBody* body = d->instantiatedProjectile.get();
    SceneObject* cohete = &body->object();
    const std::string nombre = "rpgrocket Variant(Clone)";  // the name the removal looks for
    EXPECT_EQ(cohete->name(), nombre);
    const Vec3 forward = tw.find("/Jugador/Boca")->forward();
    EXPECT_NEAR(glm::distance(body->velocity(), forward * 12.0f), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(cohete->position(), tw.find("/Jugador/Boca")->position()), 0, 1e-3f);
    Collider* propio = cohete->get_component<Collider>();
    Collider* jugador = tw.find("/Jugador")->get_component<Collider>();
    ASSERT_TRUE(propio && jugador);
    EXPECT_TRUE(propio->ignores(*jugador));
    tw.run_for(2.9f);
    EXPECT_NE(tw->find(nombre), nullptr);
    tw.run_for(0.2f);
    EXPECT_EQ(tw->find(nombre), nullptr);
    EXPECT_EQ(tw.errors(), "");
}

}  // namespace
}  // namespace horda::test
