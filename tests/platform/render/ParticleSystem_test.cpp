#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/automation/Console.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace horda {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    // The engine's own quality: the game's settings choose a phone's, with fewer particles.
    ParticleTest() { tw_->system<RenderSystem>()->set_quality(RenderQuality::High); }
    ParticleSystem& load(const std::string& fields) {
        tw_.load_text(R"({"objects": [{"name": "FX", "rotation": [-90, 0, 0],
            "components": [{"type": "ParticleSystem", )" +
                      fields + "}]}]}");
        return *tw_.get<ParticleSystem>("/FX");
    }
    test::TestWorld tw_;
};

TEST_F(ParticleTest, EveryPresetBurstsOrEmitsAndItsParticlesRunOut) {
    const char* presets[] = {"muzzle_flash", "blood", "sparks", "fire", "smoke", "explosion"};
    for (const char* name : presets) {
        SCOPED_TRACE(name);
        test::TestWorld tw;
        tw.load_text(
            std::string(
                R"({"objects": [{"name": "FX", "components": [{"type": "ParticleSystem", "preset": ")") +
            name + R"(", "looping": "once"}]}]})");
        ParticleSystem& p = *tw.get<ParticleSystem>("/FX");
        tw.frames(1);
        ASSERT_GT(p.particles().size(), 0u);
        EXPECT_GT(p.size_of(p.particles()[0]), 0);
        // One cycle, then everything has lived out its life.
        tw.run_for(p.params().duration + p.params().life_max + 0.2f);
        EXPECT_FALSE(p.is_alive());
        EXPECT_TRUE(p.particles().empty());
    }
}

TEST_F(ParticleTest, PlayStopAndRestartFromTheStart) {
    ParticleSystem& p = load(R"("preset": "fire", "play_on_start": false)");
    tw_.frames(5);
    EXPECT_FALSE(p.is_alive());

    p.play();
    tw_.run_for(1.5f);
    EXPECT_TRUE(p.is_emitting());  // fire loops
    const size_t burning = p.particles().size();
    EXPECT_GT(burning, 10u);

    p.stop();
    EXPECT_FALSE(p.is_emitting());
    tw_.frames(1);
    EXPECT_GT(p.particles().size(), 0u);  // the live flames run out on their own
    tw_.run_for(p.params().life_max + 0.1f);
    EXPECT_TRUE(p.particles().empty());

    // Restart clears what is alive and starts over: an explosion's burst comes again.
    ParticleSystem& boom = load(R"("preset": "explosion")");
    tw_.frames(1);
    const size_t burst = boom.particles().size();
    EXPECT_EQ(burst, 60u);
    // These frames age the burst, so the zero ages after restart() show new particles, and a count
    // of 60 instead of 120 shows that the old ones are gone.
    tw_.frames(3);
    boom.restart();
    EXPECT_EQ(boom.particles().size(), 60u);
    for (const auto& q : boom.particles()) EXPECT_EQ(q.age, 0);
    // Play while emitting does not start another burst.
    boom.play();
    EXPECT_EQ(boom.particles().size(), 60u);
}

TEST_F(ParticleTest, EmitsAlongTheObjectsForwardAndFreezesWithGameTime) {
    // Pitch -90 turns +Z up: sparks fly upwards (before gravity wins).
    ParticleSystem& p = load(R"("preset": "sparks", "looping": "once")");
    tw_.frames(2);
    ASSERT_FALSE(p.particles().empty());
    for (const auto& q : p.particles()) EXPECT_GT(q.position.y, 0);

    tw_->time().set_scale(0);
    // A copy, not a reference, or the particles would be compared with themselves.
    const auto before = p.particles();
    tw_.frames(10);
    ASSERT_EQ(p.particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(p.particles()[i].position, before[i].position);
        EXPECT_EQ(p.particles()[i].age, before[i].age);
    }
}

// However large the rate scale, a burst or a stream fills up to max_particles and no more.
TEST_F(ParticleTest, AHugeRateScaleFillsUpToTheLimit) {
    for (const char* preset : {"explosion", "fire"}) {
        SCOPED_TRACE(preset);
        ParticleSystem& p =
            load(std::string(R"("preset": ")") + preset + R"(", "rate_scale": 1e12, "max_particles": 300)");
        tw_.frames(2);
        EXPECT_EQ(p.particles().size(), 300u);
    }
}

TEST_F(ParticleTest, OperationsAreCallableByName) {
    load(R"("preset": "smoke", "play_on_start": false)");
    // The console is given the world and a function for stepping a frame. A call names the
    // object's path, then the component and the operation.
    Console console(tw_.world(), [this](float dt) { tw_->frame(dt); });
    EXPECT_TRUE(console.execute("call /FX ParticleSystem.play").ok);
    EXPECT_TRUE(tw_.get<ParticleSystem>("/FX")->is_emitting());
    EXPECT_TRUE(console.execute("call /FX ParticleSystem.stop").ok);
    EXPECT_FALSE(tw_.get<ParticleSystem>("/FX")->is_emitting());
}

}  // namespace
}  // namespace horda
