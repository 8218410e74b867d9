// The flinch of the shipped zombies, through their animator: a hit that leaves a zombie
// alive plays the hit clip and it goes back to walking or running; a lethal hit, or one
// landing during a flinch, ends in the death; a hit of 0 changes nothing.
#include <gtest/gtest.h>

#include <set>

#include "game/combat/Vida.h"
#include "game/zombies/ReaccionGolpe.h"
#include "platform/animation/Animator.h"
#include "tests/game/zombies/ZombieLevel.h"

namespace horda::test {
namespace {

const char* const kTemplates[] = {"Zombie1", "Zombie2", "Zombie3", "Zombie4", "Zombie5", "Zombie6"};

class Flinch : public ZombieLevel {
protected:
    SceneObject* spawn(const char* name) {
        tw.load_text(level(floor_entry() + "," + player_entry(Vec3(0, 1, 12)) + "," + score_and_overlay()));
        SceneObject* z = tw->instantiate(tw->prefabs().get(name), Vec3(0, 0, -8), quat_identity());
        tw.frames(2);
        return z;
    }
    // Runs frames until the animator leaves `state` (at most `seconds`); the state it went
    // to, or `state` when it stayed. The zombie logic paces the animator by its agent's
    // speed, so the clip times vary from template to template.
    std::string leaves(const Animator& a, const std::string& state, float seconds) {
        for (float t = 0; t < seconds && a.current_state() == state; t += 1.0f / 30) tw.frames(1);
        return a.current_state();
    }
};

TEST_F(Flinch, AHitThatLeavesTheZombieAliveFlinchesAndTheDeathWinsOverIt) {
    const struct {
        const char* what;
        float damage;
        bool running;        // "correr" set before the hit
        const char* first;   // the state the hit leads to
        float then;          // damage of a second hit as soon as it got there (0: none)
        const char* second;  // the state it leads to from there
    } cases[] = {
        {"a light hit while walking", 10, false, "Hit", 0, "Walk"},
        {"a light hit while running", 10, true, "Hit", 0, "Run"},
        {"a lethal hit", 1000, false, "Dead", 0, "Dead"},
        {"a lethal hit during the flinch", 10, false, "Hit", 1000, "Dead"},
    };
    for (const auto& c : cases) {
        for (const char* name : kTemplates) {
            SCOPED_TRACE(std::string(c.what) + ", " + name);
            SceneObject* z = spawn(name);
            const Animator& animator = *z->get_component<Animator>();
            Vida* vida = z->get_component<Vida>();
            const std::string start = c.running ? "Run" : "Walk";
            if (c.running) {
                z->get_component<Animator>()->set_bool("correr", true);
                ASSERT_EQ(leaves(animator, "Walk", 1), "Run");
                tw.run_for(1.5f);  // the fade into the run is over
            }
            // A zombie dies on its back or on its face ("Dead", "DeadFront"): both count as dead.
            auto kind = [](const std::string& state) { return state.rfind("Dead", 0) == 0 ? "Dead" : state; };
            vida->RecibirDanio(c.damage);
            const std::string first = leaves(animator, start, 0.3f);
            ASSERT_EQ(kind(first), c.first);
            if (c.then > 0) vida->RecibirDanio(c.then);
            const std::string second = leaves(animator, first, 1.5f);
            EXPECT_EQ(kind(second), c.second);
            const std::string later = leaves(animator, second, 0.5f);  // (the dead are removed at 3 s)
            EXPECT_NE(later, "Hit") << "one flinch a hit";
            if (std::string(c.second) == "Dead") {
                EXPECT_EQ(later, second) << "the dead stay dead";
            }
            EXPECT_EQ(tw.errors().find("[Animator]"), std::string::npos) << tw.errors();
            EXPECT_EQ(tw.errors().find("[ReaccionGolpe]"), std::string::npos) << tw.errors();
        }
    }
}

// How a zombie dies: a head shot that kills snaps the head back ("DeadHead"); any other
// killing hit drops it on its back or on its face, one or the other at random.
TEST_F(Flinch, AHeadShotKillShowsAndOtherDeathsFallEitherWay) {
    for (const char* name : kTemplates) {
        SCOPED_TRACE(name);
        SceneObject* z = spawn(name);
        Vida* vida = z->get_component<Vida>();
        vida->valor = 60;  // a head shot takes 100
        z->find_descendant_path("Body/Cabeza")->get_component<Vida>()->RecibirDanio(10);
        EXPECT_EQ(leaves(*z->get_component<Animator>(), "Walk", 0.5f), "DeadHead");
        EXPECT_EQ(tw.errors().find("[Animator]"), std::string::npos) << tw.errors();
    }
    std::set<std::string> deaths;
    for (int i = 0; i < 12; ++i) {
        SceneObject* z = spawn(kTemplates[i % 6]);
        z->get_component<Vida>()->RecibirDanio(1000);
        deaths.insert(leaves(*z->get_component<Animator>(), "Walk", 0.5f));
    }
    EXPECT_EQ(deaths, (std::set<std::string>{"Dead", "DeadFront"}));
}

TEST_F(Flinch, AHitOfNothingChangesNothing) {
    SceneObject* z = spawn("Zombie1");
    z->get_component<Vida>()->RecibirDanio(0);
    EXPECT_EQ(leaves(*z->get_component<Animator>(), "Walk", 0.5f), "Walk");
}

TEST_F(Flinch, SetUpRefusesAnObjectWithoutHealthAnimatorOrTrigger) {
    const struct {
        const char* components;
        const char* message;
    } cases[] = {
        {R"({"type": "Animator", "controller": {"parameters": {"golpe": "trigger"},
             "states": [{"name": "Walk", "clip": {"length": 1}}]}})",
         "necesita un componente Vida"},
        {R"({"type": "Vida"})", "necesita un Animator"},
        {R"({"type": "Vida"}, {"type": "Animator", "controller": {"parameters": {"golpe": false},
             "states": [{"name": "Walk", "clip": {"length": 1}}]}})",
         "no tiene el disparador 'golpe'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.components);
        TestWorld w;
        w.load_text(std::string(R"({"objects": [{"name": "Z", "components": [)") + c.components +
                    R"(, {"type": "ReaccionGolpe"}]}]})");
        w.frames(1);
        EXPECT_TRUE(w.get<ReaccionGolpe>("/Z")->inert());
        EXPECT_NE(w.errors().find(c.message), std::string::npos) << w.errors();
    }
}

}  // namespace
}  // namespace horda::test
