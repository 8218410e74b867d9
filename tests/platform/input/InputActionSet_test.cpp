/*
 * Checks how the Move action of the playerInput set turns input into a 2D vector. Keys or a
 * gamepad stick go into an Input, update runs, and evaluate_action weighs that state against the
 * on-screen stick passed as its last argument. One test covers key combinations, the other which
 * source wins when several are active.
 */
#include "platform/input/InputActionSet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"

namespace horda {
namespace {

struct MoveCase {
    std::vector<std::string> keys;
    Vec2 expected;
};

TEST(InputActionSet, MoveFromTheWasdCompositeWithQUp) {
    const InputActionSet set = player_input_actions();
    ASSERT_EQ(set.name, "playerInput");
    const ActionMap* map = set.find("Player");
    ASSERT_NE(map, nullptr);
    const InputAction* move = map->find("Move");
    ASSERT_NE(move, nullptr);

    // Each component of (1, 1) scaled to length 1: 1 / sqrt(2), about 0.7071.
    const float d = std::sqrt(0.5f);
    const std::vector<MoveCase> cases = {
        {{}, {0, 0}},           {{"q"}, {0, 1}},  // Q is up
        {{"w"}, {0, 0}},                          // W is not bound
        {{"up"}, {0, 1}},       {{"s"}, {0, -1}},     {{"down"}, {0, -1}},
        {{"a"}, {-1, 0}},       {{"left"}, {-1, 0}},  {{"d"}, {1, 0}},
        {{"right"}, {1, 0}},    {{"q", "d"}, {d, d}},  // diagonals have unit length
        {{"s", "a"}, {-d, -d}}, {{"q", "s"}, {0, 0}}, {{"q", "up"}, {0, 1}},
    };
    for (const MoveCase& c : cases) {
        // A fresh Input per case keeps keys held in one row out of the next.
        Input input;
        for (const auto& k : c.keys) input.press_key(k);
        input.update(0.1f);
        const Vec2 v = evaluate_action(*move, input, Vec2(0));
        std::string label;
        for (const auto& k : c.keys) label += k + " ";
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << label;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << label;
    }
}

TEST(InputActionSet, FurthestBindingWins) {
    const InputActionSet set = player_input_actions();
    const InputAction& move = *set.find("Player")->find("Move");
    Input input;
    input.set_gamepad_stick(Input::Stick::Left, {0.6f, 0});
    input.update(0.1f);
    const Vec2 stick = input.gamepad_stick(Input::Stick::Left);
    // Only the sign is checked, so the reading may differ from the raw 0.6.
    EXPECT_GT(stick.x, 0);
    EXPECT_EQ(evaluate_action(move, input, Vec2(0)), stick);
    EXPECT_EQ(evaluate_action(move, input, Vec2(0, -0.9f)), Vec2(0, -0.9f));  // on-screen stick further
    input.press_key("a");
    input.update(0.1f);
    // Length 1 from the key beats 0.9, and the result is the key's vector alone, not a sum.
    EXPECT_EQ(evaluate_action(move, input, Vec2(0, -0.9f)), Vec2(-1, 0));
    EXPECT_EQ(set.find("Nope"), nullptr);
}

}  // namespace
}  // namespace horda
