// What the levels sound like, as data: each plays its own music and its own ambience,
// looping, quietly under the shots; every surface a shot can hit has a sound; the player
// has footsteps; the seven weapons fire seven different sounds; and each zombie kind has
// its own groan, attack and death, varied from play to play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "game/combat/LogicaArma.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Footsteps.h"
#include "platform/audio/ImpactSound.h"
#include "platform/physics/Collider.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

float clip_db(const AudioClip& clip) {
    double s = 0;
    for (int16_t x : clip.samples()) s += (x / 32768.0) * (x / 32768.0);
    return 10.0f * static_cast<float>(
                       std::log10(std::max(s / double(std::max<size_t>(clip.samples().size(), 1)), 1e-12)));
}

void each_object(SceneObject& o, const std::function<void(SceneObject&)>& f) {
    f(o);
    for (const auto& c : o.children()) each_object(*c, f);
}

TEST(SonidoDeLosNiveles, EachLevelLoopsItsOwnMusicAndAmbienceUnderTheShotsAndEverySurfaceSounds) {
    std::set<std::string> musics, ambiences;
    for (const char* nivel : {"Nivel1", "Nivel2", "Nivel3", "Nivel4"}) {
        SCOPED_TRACE(nivel);
        TestWorld tw;
        tw.load(nivel);
        tw.frames(1);
        ASSERT_EQ(tw.errors(), "");
        auto* music = tw.get<AudioSource>("/Sonido/Musica");
        auto* ambience = tw.get<AudioSource>("/Sonido/Ambiente");
        ASSERT_TRUE(music && ambience);
        for (AudioSource* s : {music, ambience}) {
            ASSERT_TRUE(s->clip);
            EXPECT_TRUE(s->loop && !s->spatial && s->is_playing()) << s->clip.name();
        }
        EXPECT_TRUE(music->music);
        EXPECT_FALSE(ambience->music);
        musics.insert(music->clip.name());
        ambiences.insert(ambience->clip.name());

        // Heard under the pistol: the music at least 10 dB, the ambience 6 dB below a shot.
        const auto* pistol =
            tw.get<LogicaArma>("/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/arms@bpPistol");
        ASSERT_TRUE(pistol && pistol->SonidoDisparo);
        const float shot = clip_db(*pistol->SonidoDisparo.get());
        EXPECT_LT(clip_db(*music->clip.get()) + 20 * std::log10(music->volume), shot - 10);
        EXPECT_LT(clip_db(*ambience->clip.get()) + 20 * std::log10(ambience->volume), shot - 6);

        // The player's own loop (the horde far off) is set back to volume 1 whenever a zombie
        // stops touching the player: quiet at that volume.
        auto* horde = tw.get<AudioSource>("/Player3");
        ASSERT_TRUE(horde && horde->clip && horde->loop);
        EXPECT_LT(clip_db(*horde->clip.get()), shot - 10);

        // Footsteps: at least three steps to choose from, on a source of their own.
        auto* steps = tw.get<Footsteps>("/Player3/Pasos");
        ASSERT_NE(steps, nullptr);
        EXPECT_GE(steps->clips.size(), 3u);
        EXPECT_FALSE(steps->inert());

        // Every solid collider of the level (not the player's, not the HUD's) has a sound
        // for the shots that hit it.
        for (const auto& root : tw->active_scene()->roots()) {
            if (root->name() == "Player3" || root->name() == "HUD" || root->name() == "Visor") continue;
            each_object(*root, [&](SceneObject& o) {
                const Collider* c = o.get_component<Collider>();
                if (!c || c->is_trigger || o.compare_tag("Enemigo")) return;
                const ImpactSound* s = ImpactSound::of(o);
                EXPECT_TRUE(s && !s->clips.empty()) << o.path() << " makes no sound when shot";
            });
        }

        // Seven weapons, seven shots.
        std::set<std::string> shots;
        int weapons = 0;
        each_object(*tw.find("/Player3"), [&](SceneObject& o) {
            if (const auto* a = o.get_component<LogicaArma>()) {
                ++weapons;
                if (a->SonidoDisparo) shots.insert(a->SonidoDisparo.name());
            }
        });
        EXPECT_EQ(weapons, 7);
        EXPECT_EQ(shots.size(), 7u);
    }
    EXPECT_EQ(musics.size(), 4u);
    EXPECT_EQ(ambiences.size(), 4u);
}

TEST(SonidoDeLosNiveles, EachZombieKindGroansAttacksAndDiesWithItsOwnVoiceVariedPerPlay) {
    TestWorld tw;
    tw.load("Nivel1");
    tw.frames(1);
    std::set<std::string> groans, attacks, deaths;
    float x = -10;
    for (const char* name : {"Zombie1", "Zombie2", "Zombie3", "Zombie4", "Zombie5", "Zombie6"}) {
        SCOPED_TRACE(name);
        SceneObject* z = tw->instantiate(tw->prefabs().get(name), Vec3(x, 0.4f, 10), quat_identity());
        x += 4;
        const auto* logica = z->get_component<LogicaEnemigos>();
        const auto* voice = z->get_component<AudioSource>();
        ASSERT_TRUE(logica && voice && voice->clip && logica->sonidoAtake && logica->SonidoDeath);
        EXPECT_TRUE(voice->loop && voice->spatial && voice->random_start);
        EXPECT_GT(voice->pitch_variation, 0.0f);
        EXPECT_LE(voice->max_distance, 60.0f);
        groans.insert(voice->clip.name());
        attacks.insert(logica->sonidoAtake.name());
        deaths.insert(logica->SonidoDeath.name());
    }
    EXPECT_EQ(groans.size(), 6u);
    EXPECT_EQ(attacks.size(), 6u);
    EXPECT_EQ(deaths.size(), 6u);
}

}  // namespace
}  // namespace horda::test
