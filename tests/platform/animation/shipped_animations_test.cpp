// The animation files the game ships: every one parses, and the weapon and zombie
// controllers carry the states, parameters and events the game's code relies on.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/Services.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

// The source asset folder is the only root, so a name resolves against the files kept there and
// nowhere else.
Assets source_assets() {
    Assets a;
    a.roots = {HORDA_SOURCE_ASSETS};
    return a;
}

TEST(ShippedAnimations, EveryFileParses) {
    const Assets assets = source_assets();
    AnimationLibrary library;
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(HORDA_SOURCE_ASSETS) + "/animations")) {
        // Other file types are skipped before the count, so they cannot satisfy the check on
        // `files` after the loop.
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        ++files;
        // Controllers name their states; clips do not.
        const auto text = read_text_file(entry.path().string());
        // Fatal, since the next line dereferences the text.
        ASSERT_TRUE(text);
        // The last two arguments make bad syntax throw and let the files hold comments. A
        // top-level "states" key picks the loader used below.
        const bool controller = Json::parse(*text, nullptr, true, true).contains("states");
        try {
            if (controller) library.controller(assets, name);
            else library.clip(assets, name);
        } catch (const AnimationDataError& e) {
            // Non-fatal, so the loop carries on and one run reports each file the library refuses.
            ADD_FAILURE() << e.what();
        }
    }
    // Without this, a folder holding no .json file would pass with nothing checked.
    EXPECT_GT(files, 0);
}

TEST(ShippedAnimations, ControllersHaveWhatTheGameUses) {
    const Assets assets = source_assets();
    AnimationLibrary library;
    const auto weapon = library.controller(assets, "weapon");
    for (const char* state : {"Fire", "FireLast", "Reload"}) EXPECT_GE(weapon->find_state(state), 0) << state;
    const auto zombie = library.controller(assets, "zombie");
    const int dead = zombie->find_parameter("dead");
    // A negative index means the parameter is missing; stopping here keeps it from being used as a
    // subscript on the next line.
    ASSERT_GE(dead, 0);
    EXPECT_TRUE(zombie->parameters[dead].trigger);
    for (const char* b : {"Atacar", "correr"}) {
        const int i = zombie->find_parameter(b);
        ASSERT_GE(i, 0) << b;
        // These two must not be declared as triggers, unlike "dead" above.
        EXPECT_FALSE(zombie->parameters[i].trigger) << b;
    }
}

// Stands in for the weapon logic: the four operations its animations call.
class WeaponStub : public Component {
public:
    // One log shared by the four operations, in call order, so a missing, repeated or misplaced
    // event shows up when the whole list is compared.
    std::vector<std::string> calls;
    void DesenfundarOn() { calls.push_back("DesenfundarOn"); }
    void CartuchoSaleOn() { calls.push_back("CartuchoSaleOn"); }
    void CartuchoEntraOn() { calls.push_back("CartuchoEntraOn"); }
    void VacioOn() { calls.push_back("VacioOn"); }
    static void register_type(Registry& r) {
        // The registry outlives a single test, so a repeated call returns here instead of
        // registering the type again.
        if (!r.once("WeaponStub")) return;
        r.component<WeaponStub>("WeaponStub")
            .op("DesenfundarOn", &WeaponStub::DesenfundarOn)
            .op("CartuchoSaleOn", &WeaponStub::CartuchoSaleOn)
            .op("CartuchoEntraOn", &WeaponStub::CartuchoEntraOn)
            .op("VacioOn", &WeaponStub::VacioOn);
    }
};

TEST(ShippedAnimations, WeaponDrawsThenReloadsWithItsEventsInOrder) {
    // Must come before the load, because the scene names this component type.
    WeaponStub::register_type(Registry::instance());
    TestWorld tw;
    tw.load_text(R"({"objects": [{"name": "arms@pistol", "children": [{"name": "Model"}],
                     "components": [{"type": "WeaponStub"}, {"type": "Animator", "controller": "weapon"}]}]})");
    auto* animator = tw.get<Animator>("/arms@pistol");
    auto* stub = tw.get<WeaponStub>("/arms@pistol");
    // Long enough for the draw to finish and settle in Idle. The log is not cleared afterwards, so
    // the draw's event stays first in the final list.
    tw.run_for(1.0f);
    EXPECT_EQ(animator->current_state(), "Idle");
    animator->cross_fade("Reload", 0.1f);
    // Covers the 0.1 s fade, the reload and the return to Idle, which the controller must make by
    // itself.
    tw.run_for(2.0f);
    EXPECT_EQ(stub->calls,
              (std::vector<std::string>{"DesenfundarOn", "CartuchoSaleOn", "CartuchoEntraOn", "VacioOn"}));
    EXPECT_EQ(animator->current_state(), "Idle");
    // Back at rest once idle (the idle sway is tiny).
    EXPECT_LT(glm::length(tw.find("/arms@pistol/Model")->local_position()), 0.01f);
}

}  // namespace
}  // namespace horda::test
