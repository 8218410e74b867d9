// Which keys and gamepad controls move the UI's focus, and how a held one repeats.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/UiNavigationInput.h"

namespace horda {
namespace {

using N = UiNavigation;

struct Nav {
    Input in;
    UiNavigationInput nav;
    std::vector<N> frame(float dt = 0.1f) {
        in.update(dt);
        return nav.update(in, dt);
    }
};

TEST(UiNavigationInput, KeysDpadAndStickMoveEnterAndAPress) {
    struct Case {
        std::vector<std::string> keys;
        Vec2 stick;
        std::vector<N> out;
    };
    const Case cases[] = {
        {{"up"}, {0, 0}, {N::Up}},
        {{"gamepad dpdown"}, {0, 0}, {N::Down}},
        {{"left"}, {0, 0}, {N::Left}},
        {{"gamepad dpright"}, {0, 0}, {N::Right}},
        {{"tab"}, {0, 0}, {N::Next}},
        {{"left shift", "tab"}, {0, 0}, {N::Previous}},
        {{"return"}, {0, 0}, {N::Submit}},
        {{"keypad enter"}, {0, 0}, {N::Submit}},
        {{"gamepad a"}, {0, 0}, {N::Submit}},
        {{"left alt", "return"}, {0, 0}, {}},  // the full screen's, not a press
        {{"w"}, {0, 0}, {}},
        {{"gamepad b"}, {0, 0}, {}},  // back is the panels' own (their key maps)
        {{}, {0.2f, 0.9f}, {N::Up}},  // the stick's larger axis
        {{}, {-0.8f, 0.3f}, {N::Left}},
        {{}, {0.45f, 0}, {}},  // not past half way
    };
    for (const Case& c : cases) {
        Nav n;
        for (const auto& k : c.keys) n.in.press_key(k);
        n.in.set_gamepad_stick(Input::Stick::Left, c.stick);
        EXPECT_EQ(n.frame(), c.out) << (c.keys.empty() ? "stick" : c.keys.back());
    }
}

TEST(UiNavigationInput, AHeldDirectionRepeatsAndAPressDoesNot) {
    Nav n;
    n.in.press_key("down");
    n.in.press_key("gamepad a");
    EXPECT_EQ(n.frame(0.06f), (std::vector<N>{N::Down, N::Submit}));
    // 0.06 s a frame: the repeat delay (0.4 s) has passed at the seventh frame, then every
    // 0.12 s, every other frame; the held A does not press again.
    std::vector<int> repeats;
    for (int f = 1; f <= 12; ++f) {
        const std::vector<N> out = n.frame(0.06f);
        if (!out.empty()) repeats.push_back(f);
        for (N k : out) EXPECT_EQ(k, N::Down);
    }
    EXPECT_EQ(repeats, (std::vector<int>{7, 9, 11}));
    n.in.release_key("down");
    EXPECT_TRUE(n.frame().empty());
    n.in.press_key("down");
    EXPECT_EQ(n.frame(), (std::vector<N>{N::Down}));
}

}  // namespace
}  // namespace horda
