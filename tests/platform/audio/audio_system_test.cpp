// Sources, listener and listener volume, rendered through a loopback device; and the
// silent mode used when there is no sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CollisionSound.h"
#include "platform/audio/Footsteps.h"
#include "platform/audio/ImpactSound.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Files.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

constexpr int kRate = 44100;

// A folder of test clips: a 441 Hz sine ("tone", 1 s), a short one ("blip", 0.1 s) and
// "tick" (1 s: the first tenth the sine, then silence).
class ClipFolder {
public:
    ClipFolder() {
        Files files;
        files.make_dirs(dir_ + "/sounds");
        write("tone", 441, 1.0f);
        write("blip", 441, 0.1f);
        write("tick", 441, 1.0f, 0.1f);
        files.write_atomic(dir_ + "/sounds/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    }
    const std::string& dir() const { return dir_; }

private:
    // `sounding` seconds of the tone, then silence to `seconds`.
    void write(const std::string& name, float hz, float seconds, float sounding = 1e9f) {
        WavData w;
        w.sample_rate = kRate;
        w.channels = 1;
        for (int i = 0; i < int(seconds * kRate); ++i)
            w.samples.push_back(i < sounding * kRate ? static_cast<int16_t>(std::lround(
                                                           16000 * std::sin(2 * M_PI * hz * i / kRate)))
                                                     : int16_t(0));
        Files().write_atomic(dir_ + "/sounds/" + name + ".wav", encode_wav(w));
    }
    TempDir temp_{"horda-audio"};
    std::string dir_ = temp_.str();
};

RuntimeOptions with_clips(const ClipFolder& clips) {
    RuntimeOptions o;
    o.extra_asset_roots = {clips.dir()};
    return o;
}

float rms(const std::vector<float>& stereo, int channel) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = channel; i < stereo.size(); i += 2, ++n) sum += double(stereo[i]) * stereo[i];
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}

float peak(const std::vector<float>& stereo) {
    float p = 0;
    for (float s : stereo) p = std::max(p, std::abs(s));
    return p;
}

// Frequency of the left channel from its rising zero crossings.
float frequency(const std::vector<float>& stereo) {
    int first = -1, last = -1, crossings = 0;
    for (size_t f = 1; f < stereo.size() / 2; ++f) {
        if (stereo[2 * (f - 1)] < 0 && stereo[2 * f] >= 0) {
            if (first < 0) first = int(f);
            last = int(f);
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return float(crossings - 1) * kRate / float(last - first);
}

const char* kSpeakerScene = R"({"objects": [
  {"name": "Camera", "components": [{"type": "AudioListener"}]},
  {"name": "Speaker", "components": [{"type": "AudioSource", "clip": "tone", "loop": true, "play_on_awake": false}]}
]})";

class LoopbackAudio : public ::testing::Test {
protected:
    void SetUp() override {
        audio = tw->system<AudioSystem>();
        ASSERT_NE(audio, nullptr);
        if (!audio->use_loopback(kRate)) GTEST_SKIP() << "no loopback device: " << audio->device_error();
        tw.load_text(kSpeakerScene);
        speaker = tw.get<AudioSource>("/Speaker");
        ASSERT_NE(speaker, nullptr);
    }
    // Applies the components' settings (one frame), then mixes `seconds`, dropping the
    // first 20 ms in which OpenAL ramps gain changes.
    std::vector<float> listen(float seconds) {
        tw.frames(1);
        audio->render(kRate / 50);
        return audio->render(int(seconds * kRate));
    }
    ClipFolder clips;
    TestWorld tw{with_clips(clips)};
    AudioSystem* audio = nullptr;
    AudioSource* speaker = nullptr;
};

TEST_F(LoopbackAudio, PitchScalesTheFrequencyOfWhatPlays) {
    struct Case {
        float pitch;
        float hz;
    };
    for (const Case c : {Case{1.0f, 441}, Case{2.0f, 882}, Case{0.5f, 220.5f}}) {
        speaker->pitch = c.pitch;
        speaker->play();
        const auto out = listen(0.4f);
        EXPECT_GT(rms(out, 0), 0.05f) << c.pitch;
        EXPECT_NEAR(frequency(out), c.hz, c.hz * 0.02f) << "pitch " << c.pitch;
    }
}

// The player's music and effects volumes scale the sources of their group only.
TEST_F(LoopbackAudio, MusicAndEffectsVolumesScaleTheirOwnSources) {
    speaker->play();
    const float full = rms(listen(0.3f), 0);
    audio->set_group_volumes(1.0f, 0.5f);  // an effect: halved
    EXPECT_NEAR(rms(listen(0.3f), 0) / full, 0.5f, 0.05f);
    speaker->music = true;  // now music, at full volume
    EXPECT_NEAR(rms(listen(0.3f), 0) / full, 1.0f, 0.05f);
    audio->set_group_volumes(0.0f, 0.5f);
    EXPECT_LT(peak(listen(0.2f)), 1e-4f);
}

TEST_F(LoopbackAudio, VolumeScalesTheLevelAndAStoppedSourceIsSilent) {
    speaker->play();
    const float full = rms(listen(0.3f), 0);
    speaker->volume = 0.5f;
    const float half = rms(listen(0.3f), 0);
    EXPECT_GT(full, 0.05f);
    EXPECT_NEAR(half / full, 0.5f, 0.03f);
    speaker->stop();
    EXPECT_FALSE(speaker->is_playing());
    EXPECT_LT(peak(listen(0.2f)), 1e-4f);
}

TEST_F(LoopbackAudio, ListenerVolumeZeroSilencesEverythingAndOneRestoresIt) {
    speaker->play();
    speaker->play_one_shot(speaker->clip, 1.0f);
    const float before = rms(listen(0.2f), 0);
    audio->set_listener_volume(0);
    EXPECT_FLOAT_EQ(audio->listener_volume(), 0.0f);
    EXPECT_LT(peak(listen(0.3f)), 1e-4f);
    EXPECT_TRUE(speaker->is_playing());  // still playing, just not heard
    audio->set_listener_volume(1);
    EXPECT_NEAR(rms(listen(0.2f), 0), before, before * 0.05f);
}

TEST_F(LoopbackAudio, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    speaker->play_one_shot(AudioClipRef::load(tw.world(), "blip"), 0.5f);
    EXPECT_TRUE(speaker->is_playing());
    EXPECT_EQ(audio->voice_count(), 1u);
    const auto during = listen(0.05f);
    EXPECT_GT(rms(during, 0), 0.02f);
    audio->render(kRate / 5);  // past the blip's 0.1 s
    tw.frames(1);
    EXPECT_EQ(audio->voice_count(), 0u);
    EXPECT_FALSE(speaker->is_playing());
    EXPECT_LT(peak(listen(0.1f)), 1e-4f);
}

TEST_F(LoopbackAudio, DisablingOrDestroyingTheSourceStopsItsSounds) {
    speaker->play();
    speaker->play_one_shot(speaker->clip);
    EXPECT_GT(rms(listen(0.1f), 0), 0.05f);
    tw.find("/Speaker")->set_active(false);
    EXPECT_LT(peak(listen(0.1f)), 1e-4f);
    tw.find("/Speaker")->set_active(true);
    speaker->play();
    EXPECT_GT(rms(listen(0.1f), 0), 0.05f);
    tw->destroy(tw.find("/Speaker"));
    tw.frames(1);
    EXPECT_EQ(audio->voice_count(), 0u);
    EXPECT_LT(peak(listen(0.1f)), 1e-4f);
}

// More sounds at once than the device has sources for: the one-shots ending first give
// way, so a looping sound started then is heard (and keeps playing once they are over).
TEST_F(LoopbackAudio, MoreSoundsThanTheDeviceHasSourcesForDropTheOldestOneShots) {
    speaker->play();  // the looping tone
    const float alone = rms(listen(0.1f), 0);
    EXPECT_GT(alone, 0.05f);
    speaker->stop();
    const AudioClipRef blip = AudioClipRef::load(tw.world(), "blip");
    for (int i = 0; i < 1200; ++i) speaker->play_one_shot(blip, 0.01f);
    speaker->play();
    EXPECT_TRUE(speaker->is_playing());
    EXPECT_GT(rms(listen(0.05f), 0), 0.05f);
    audio->render(kRate / 5);  // past every blip
    tw.run_for(0.2f);
    EXPECT_EQ(audio->voice_count(), 1u);
    EXPECT_NEAR(rms(listen(0.1f), 0), alone, alone * 0.05f);
}

TEST_F(LoopbackAudio, AppPauseHoldsEverySoundAndResumeContinuesIt) {
    speaker->play();
    speaker->play_one_shot(AudioClipRef::load(tw.world(), "blip"));
    listen(0.02f);
    tw->app_paused(true);
    EXPECT_LT(peak(listen(0.3f)), 1e-4f);
    tw.frames(3);
    EXPECT_EQ(audio->voice_count(), 2u);  // the paused blip has not ended
    tw->app_paused(false);
    EXPECT_GT(rms(listen(0.05f), 0), 0.05f);
}

// A holder pauses what plays and lets it go on; Hold::Playing lets sounds started while it
// holds play (a pause panel's clicks), Hold::Everything holds them too (an advert).
TEST_F(LoopbackAudio, HoldersPauseWhatPlaysAndChooseWhetherNewSoundsPlay) {
    speaker->play();
    listen(0.02f);
    audio->hold("pausa", true);
    EXPECT_LT(peak(listen(0.2f)), 1e-4f);
    EXPECT_FALSE(speaker->is_playing());
    speaker->play_one_shot(AudioClipRef::load(tw.world(), "blip"));  // a click on the panel
    EXPECT_GT(peak(listen(0.02f)), 0.05f);
    audio->hold("pausa", false);
    EXPECT_TRUE(speaker->is_playing());
    EXPECT_GT(rms(listen(0.05f), 0), 0.05f);

    audio->hold("advert", true, AudioSystem::Hold::Everything);
    speaker->play();  // started under the advert: held from its start
    tw.frames(3);
    EXPECT_LT(peak(listen(0.2f)), 1e-4f);
    audio->hold("pausa", true);
    audio->hold("advert", false);  // the pause still holds
    EXPECT_LT(peak(listen(0.1f)), 1e-4f);
    audio->hold("pausa", false);
    EXPECT_GT(rms(listen(0.05f), 0), 0.05f);  // the loop held from its start plays now
}

TEST_F(LoopbackAudio, PlayOnAwakeStartsWhenTheSourceBecomesActive) {
    tw.load_text(R"({"objects": [
      {"name": "Camera", "components": [{"type": "AudioListener"}]},
      {"name": "Music", "active": false, "components": [{"type": "AudioSource", "clip": "sounds/tone.wav", "loop": true}]}
    ]})",
                 "Second");
    auto* music = tw.get<AudioSource>("/Music");
    EXPECT_FALSE(music->is_playing());
    EXPECT_LT(peak(listen(0.1f)), 1e-4f);
    tw.find("/Music")->set_active(true);
    EXPECT_TRUE(music->is_playing());
    EXPECT_GT(rms(listen(0.1f), 0), 0.05f);
}

// A spatial source to the listener's right is louder on the right; turning the
// listener around swaps the sides (engine space is left-handed, OpenAL's is not).
TEST_F(LoopbackAudio, SpatialSourcesArePannedFromTheListenersView) {
    speaker->spatial = true;
    tw.find("/Speaker")->set_position(Vec3(3, 0, 0));
    speaker->play();
    auto out = listen(0.2f);
    EXPECT_GT(rms(out, 1), 1.5f * rms(out, 0));
    tw.find("/Camera")->set_euler_angles(Vec3(0, 180, 0));
    out = listen(0.2f);
    EXPECT_GT(rms(out, 0), 1.5f * rms(out, 1));
    // Farther away is quieter; a 2D source ignores distance.
    const float near_level = rms(out, 0) + rms(out, 1);
    tw.find("/Speaker")->set_position(Vec3(30, 0, 0));
    out = listen(0.2f);
    EXPECT_LT(rms(out, 0) + rms(out, 1), 0.3f * near_level);
    speaker->spatial = false;
    out = listen(0.2f);
    EXPECT_NEAR(rms(out, 0), rms(out, 1), 1e-3f);
}

// Inverse distance, clamped: full volume up to min_distance, then min/d, and no quieter
// past max_distance; measured with a zombie's settings, straight ahead of the listener.
TEST_F(LoopbackAudio, DistanceFallsOffAsMinOverDistanceAndStopsFallingAtTheMaximum) {
    speaker->spatial = true;
    speaker->min_distance = 2;
    speaker->max_distance = 40;
    speaker->play();
    auto level_at = [&](float d) {
        tw.find("/Speaker")->set_position(Vec3(0, 0, d));
        const auto out = listen(0.2f);
        return rms(out, 0) + rms(out, 1);
    };
    const float reference = level_at(2);
    ASSERT_GT(reference, 0.01f);
    struct Case {
        float distance, gain;
    };
    for (const Case c : {Case{1, 1}, Case{4, 0.5f}, Case{10, 0.2f}, Case{40, 0.05f}, Case{80, 0.05f}})
        EXPECT_NEAR(level_at(c.distance) / reference, c.gain, c.gain * 0.2f) << c.distance << " m";
}

// pitch_variation: each play draws its own pitch, always within the range.
TEST_F(LoopbackAudio, PitchVariationGivesEachPlayItsOwnPitchWithinTheRange) {
    speaker->pitch_variation = 0.2f;
    std::vector<float> heard;
    for (int i = 0; i < 6; ++i) {
        speaker->play();
        const float hz = frequency(listen(0.3f));
        EXPECT_GE(hz, 441 * 0.8f * 0.98f);
        EXPECT_LE(hz, 441 * 1.2f * 1.02f);
        heard.push_back(hz);
    }
    std::sort(heard.begin(), heard.end());
    EXPECT_GT(heard.back() - heard.front(), 441 * 0.05f) << "every play at one pitch";
    // One-shots draw too.
    speaker->stop();
    speaker->loop = false;
    std::vector<float> shots;
    for (int i = 0; i < 4; ++i) {
        speaker->play_one_shot(speaker->clip);
        shots.push_back(frequency(listen(0.3f)));
        speaker->stop();
    }
    std::sort(shots.begin(), shots.end());
    EXPECT_GT(shots.back() - shots.front(), 441 * 0.05f);
}

// random_start: a loop begins anywhere in its clip; without it, at its start.
TEST_F(LoopbackAudio, RandomStartBeginsALoopAnywhereInItsClip) {
    speaker->clip = AudioClipRef::load(tw.world(), "tick");
    int at_the_tick = 0;
    for (int i = 0; i < 8; ++i) {
        speaker->play();
        at_the_tick += rms(listen(0.05f), 0) > 0.01f ? 1 : 0;
    }
    EXPECT_EQ(at_the_tick, 8);
    speaker->random_start = true;
    at_the_tick = 0;
    for (int i = 0; i < 8; ++i) {
        speaker->play();
        at_the_tick += rms(listen(0.05f), 0) > 0.01f ? 1 : 0;
    }
    EXPECT_LT(at_the_tick, 5);
}

// A horde's looping groans: only the nearest kMaxLoopingVoices hold a device source;
// the others loop on silently (still playing) and take one when they come near.
TEST_F(LoopbackAudio, LoopingVoicesGoToTheNearestSourcesAndTheRestLoopSilently) {
    const int n = AudioSystem::kMaxLoopingVoices + 16;
    std::vector<AudioSource*> groans;
    for (int i = 0; i < n; ++i) {
        SceneObject* o = tw->create_object("Groan" + std::to_string(i));
        o->set_position(Vec3(0, 0, 2.0f + static_cast<float>((i * 7) % n)));  // distances shuffled
        auto* s = o->add_component<AudioSource>();
        s->clip = speaker->clip;
        s->loop = true;
        s->spatial = true;
        s->play();
        groans.push_back(s);
    }
    auto nearest = [&](const AudioSource* s) {
        return s->object().position().z < 2.0f + AudioSystem::kMaxLoopingVoices;
    };
    tw.frames(1);
    int held = 0;
    for (AudioSource* s : groans) {
        EXPECT_TRUE(s->is_playing());
        EXPECT_EQ(audio->holds_voice(*s), nearest(s)) << s->object().name();
        held += audio->holds_voice(*s) ? 1 : 0;
    }
    EXPECT_EQ(held, AudioSystem::kMaxLoopingVoices);
    EXPECT_GT(rms(audio->render(kRate / 10), 0), 0.01f);

    // The farthest walks up to the listener: it takes a voice from the farthest held one.
    AudioSource* far = *std::max_element(groans.begin(), groans.end(), [](auto* a, auto* b) {
        return a->object().position().z < b->object().position().z;
    });
    AudioSource* last_held = nullptr;
    for (AudioSource* s : groans)
        if (audio->holds_voice(*s) &&
            (!last_held || s->object().position().z > last_held->object().position().z))
            last_held = s;
    far->object().set_position(Vec3(0, 0, 1));
    tw.frames(1);
    EXPECT_TRUE(audio->holds_voice(*far));
    EXPECT_FALSE(audio->holds_voice(*last_held));
    EXPECT_TRUE(last_held->is_playing());
}

TEST(AudioClips, ClipFieldsLoadByNameAndRefuseMissingOrBrokenFiles) {
    ClipFolder clips;
    TestWorld tw(with_clips(clips));
    tw.load_text(R"({"objects": [{"name": "A", "components": [
        {"type": "AudioSource", "clip": "tone"}, {"type": "AudioSource", "clip": "sounds/tone.wav"},
        {"type": "AudioSource", "clip": null}]}]})");
    const auto& comps = tw.find("/A")->components();
    auto* a = dynamic_cast<AudioSource*>(comps[0].get());
    auto* b = dynamic_cast<AudioSource*>(comps[1].get());
    auto* c = dynamic_cast<AudioSource*>(comps[2].get());
    EXPECT_EQ(a->clip.name(), "sounds/tone.wav");
    EXPECT_EQ(a->clip.get(), b->clip.get());  // loaded once
    EXPECT_FALSE(c->clip);
    EXPECT_NEAR(a->clip->length(), 1.0, 1e-6);

    struct Bad {
        const char* clip;
        const char* message;
    };
    for (const Bad& bad :
         {Bad{"\"nothing\"", "no clip sounds/nothing (.ogg or .wav)"}, Bad{"\"broken\"", "no format chunk"},
          Bad{"\"../secret\"", "not a clip name inside the asset folders"},
          Bad{"\"/etc/passwd\"", "not a clip name inside the asset folders"},
          Bad{"3", "expected a clip name"}}) {
        const std::string scene =
            std::string(R"({"objects": [{"name": "Gun", "components": [{"type": "AudioSource", "clip": )") +
            bad.clip + "}]}]}";
        try {
            tw->load_scene_from_text("Bad", scene, "bad.json");
            ADD_FAILURE() << bad.clip << " accepted";
        } catch (const LoadError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("bad.json"), std::string::npos) << m;
            EXPECT_NE(m.find("/Gun"), std::string::npos) << m;
            EXPECT_NE(m.find("'clip'"), std::string::npos) << m;
            EXPECT_NE(m.find(bad.message), std::string::npos) << m;
        }
    }
}

// Headless runs have no device: sources keep their state and the game runs on.
TEST(SilentAudio, WithoutADeviceSourcesBehaveAndNothingFails) {
    ClipFolder clips;
    TestWorld tw(with_clips(clips));
    auto* audio = tw->system<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->has_device());
    tw.load_text(R"({"objects": [{"name": "Camera", "components": [{"type": "AudioListener"}]},
                    {"name": "S", "components": [{"type": "AudioSource", "clip": "blip"}]}]})");
    auto* s = tw.get<AudioSource>("/S");
    EXPECT_TRUE(s->is_playing());  // played on awake
    tw.set_dt(0.05f);
    tw.frames(3);
    EXPECT_FALSE(s->is_playing());  // the 0.1 s clip is over
    s->loop = true;
    s->play();
    s->play_one_shot(s->clip, 2.0f);
    tw.frames(10);
    EXPECT_TRUE(s->is_playing());
    audio->set_listener_volume(0.25f);
    EXPECT_FLOAT_EQ(audio->listener_volume(), 0.25f);
    tw->app_paused(true);
    tw->app_paused(false);
    EXPECT_LT(peak(audio->render(512)), 1e-9f);
    s->stop();
    EXPECT_FALSE(s->is_playing());
    EXPECT_EQ(tw.errors(), "");
}

TEST(KeySoundTest, PlaysOnEachPressOfItsKeyAndNeedsASource) {
    ClipFolder clips;
    TestWorld tw(with_clips(clips));
    tw.load_text(R"({"objects": [
      {"name": "S", "components": [{"type": "AudioSource", "clip": "blip", "play_on_awake": false},
                                   {"type": "KeySound", "key": "f"}]},
      {"name": "Lonely", "components": [{"type": "KeySound"}]}]})");
    EXPECT_NE(tw.errors().find("KeySound needs an AudioSource"), std::string::npos) << tw.errors();
    auto* audio = tw->system<AudioSystem>();
    auto* input = tw->system<InputSystem>();
    input->key("g", true);
    tw.frames(1);
    EXPECT_EQ(audio->voice_count(), 0u);
    input->key("f", true);
    tw.frames(1);
    EXPECT_EQ(audio->voice_count(), 1u);
    tw.frames(1);  // held: no second shot
    EXPECT_EQ(audio->voice_count(), 1u);
    input->key("f", false);
    tw.frames(10);  // the 0.1 s clip is over
    EXPECT_EQ(audio->voice_count(), 0u);
    input->key("f", true);
    tw.frames(1);
    EXPECT_EQ(audio->voice_count(), 1u);
    // Its source destroyed, the key plays nothing (and reads no freed source).
    tw->destroy(tw.get<AudioSource>("/S"));
    input->key("f", false);
    tw.frames(1);
    input->key("f", true);
    tw.frames(1);
    EXPECT_EQ(audio->voice_count(), 0u);
}

}  // namespace
}  // namespace horda::test

namespace horda::test {
namespace {

// Footsteps: a step each stride walked, the first half a stride on; nothing while standing,
// when placed far in one frame, when only falling, or while the game time stands still.
TEST(FootstepsTest, OneStepEachStrideWalkedAndNoneWhenStillPlacedFallingOrFrozen) {
    ClipFolder clips;
    TestWorld tw(with_clips(clips));
    tw.load_text(R"({"objects": [
      {"name": "Walker", "components": [{"type": "AudioSource", "play_on_awake": false},
                                        {"type": "Footsteps", "clips": ["tone", "blip", "tick"], "stride": 1}]},
      {"name": "Lonely", "components": [{"type": "Footsteps"}]}]})");
    EXPECT_NE(tw.errors().find("Footsteps needs an AudioSource"), std::string::npos) << tw.errors();
    SceneObject* walker = tw.find("/Walker");
    auto* steps = tw.get<Footsteps>("/Walker");
    auto walk = [&](const Vec3& by, int frames) {
        for (int i = 0; i < frames; ++i) {
            walker->set_position(walker->position() + by);
            tw.frames(1);
        }
    };
    tw.frames(1);
    walk(Vec3(0.1f, 0, 0), 50);  // 5 m: steps at 0.5, 1.5, 2.5, 3.5 and 4.5 m
    EXPECT_EQ(steps->steps(), 5);
    EXPECT_GT(tw->system<AudioSystem>()->voice_count(), 0u);
    walk(Vec3(0), 10);
    walk(Vec3(0, 0, 0.1f), 6);  // after standing: the first step half a stride on
    EXPECT_EQ(steps->steps(), 6);
    walk(Vec3(20, 0, 0), 1);      // placed elsewhere
    walk(Vec3(0, -0.5f, 0), 10);  // falling
    EXPECT_EQ(steps->steps(), 6);
    tw->time().set_scale(0);
    walk(Vec3(0.1f, 0, 0), 30);
    EXPECT_EQ(steps->steps(), 6);
    tw->time().set_scale(1);
    walk(Vec3(0.1f, 0, 0), 30);
    EXPECT_EQ(steps->steps(), 9);
}

// A body that strikes the ground hard enough sounds; one set down gently does not.
TEST(CollisionSoundTest, AHardStrikeSoundsAndAGentleOneDoesNot) {
    ClipFolder clips;
    TestWorld tw(with_clips(clips));
    tw.load_text(R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Dropped", "position": [0, 3, 0], "components": [
         {"type": "RigidBody", "mass": 0.4}, {"type": "SphereCollider", "radius": 0.1},
         {"type": "AudioSource", "play_on_awake": false}, {"type": "CollisionSound", "clip": "blip"}]},
      {"name": "SetDown", "position": [4, 0.11, 0], "components": [
         {"type": "RigidBody", "mass": 0.4}, {"type": "SphereCollider", "radius": 0.1},
         {"type": "AudioSource", "play_on_awake": false}, {"type": "CollisionSound", "clip": "blip"}]},
      {"name": "Lonely", "components": [{"type": "CollisionSound"}]}]})");
    EXPECT_NE(tw.errors().find("CollisionSound needs an AudioSource"), std::string::npos) << tw.errors();
    tw.run_for(0.4f);
    EXPECT_EQ(tw.get<CollisionSound>("/Dropped")->strikes(), 0);  // still falling
    tw.run_for(1.6f);
    EXPECT_GE(tw.get<CollisionSound>("/Dropped")->strikes(), 1);
    EXPECT_EQ(tw.get<CollisionSound>("/SetDown")->strikes(), 0);
}

// A hit sounds where it landed, as the nearest ImpactSound above the object hit says.
TEST(ImpactSoundTest, AHitPlaysAtThePointTheSoundOfTheNearestAncestorThatHasOne) {
    ClipFolder clips;
    TestWorld tw(with_clips(clips));
    tw.load_text(R"({"objects": [
      {"name": "Wall", "components": [{"type": "ImpactSound", "clips": ["tone"]}], "children": [
        {"name": "Brick", "children": [
          {"name": "Nail", "components": [{"type": "ImpactSound", "clips": ["blip"], "pitch_variation": 0}]}]}]},
      {"name": "Other"}]})");
    auto* audio = tw->system<AudioSystem>();
    auto sounding = [&] {
        std::vector<SceneObject*> out;
        for (const auto& r : tw->active_scene()->roots())
            if (r->name() == "OneShotAudio" && !r->pending_destroy()) out.push_back(r.get());
        return out;
    };
    EXPECT_FALSE(ImpactSound::play_hit(*tw.find("/Other"), Vec3(0)));
    EXPECT_TRUE(sounding().empty());

    const Vec3 point(3, 1, 7);
    EXPECT_EQ(ImpactSound::of(*tw.find("/Wall/Brick")), tw.get<ImpactSound>("/Wall"));
    ASSERT_TRUE(ImpactSound::play_hit(*tw.find("/Wall/Brick"), point));
    ASSERT_EQ(sounding().size(), 1u);
    Ref<SceneObject> wall_hit = sounding()[0];
    EXPECT_EQ(wall_hit->position(), point);
    auto* source = wall_hit->get_component<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->spatial);
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(audio->voice_count(), 1u);

    ASSERT_TRUE(ImpactSound::play_hit(*tw.find("/Wall/Brick/Nail"), point));  // its own: the blip
    Ref<SceneObject> nail_hit = sounding()[1];
    tw.set_dt(0.05f);
    tw.frames(6);  // 0.3 s: the blip is over and its object gone; the tone plays on
    EXPECT_FALSE(nail_hit);
    EXPECT_TRUE(wall_hit);
    tw.frames(20);  // past the tone's second
    EXPECT_FALSE(wall_hit);
    EXPECT_EQ(audio->voice_count(), 0u);

    // A disabled one counts as absent: the wall's sound again.
    tw.get<ImpactSound>("/Wall/Brick/Nail")->set_enabled(false);
    EXPECT_EQ(ImpactSound::of(*tw.find("/Wall/Brick/Nail")), tw.get<ImpactSound>("/Wall"));
    EXPECT_EQ(tw.errors(), "");
}

}  // namespace
}  // namespace horda::test
