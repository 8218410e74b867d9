// Damage receivers: multiplier, clamping, head zones forwarding to the parent.
#include <gtest/gtest.h>

#include "game/combat/Vida.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

struct HitCase {
    float start, multiplier, damage;
    float expected_valor, expected_total;
};

TEST(VidaHit, AppliesMultiplierAndClampsAtZero) {
    const HitCase cases[] = {
        {100, 1, 20, 80, 20},    {100, 2, 20, 60, 40},   {100, 0.5f, 30, 85, 15},
        {30, 1, 30, 0, 30},      {30, 1, 45, 0, 45},     {0, 1, 10, 0, 10},
    };
    for (const HitCase& c : cases) {
        TestWorld tw;
        tw.load_text(R"({"objects": [{"name": "Z", "components": [{"type": "Vida"}]}]})");
        Vida* v = tw.get<Vida>("/Z");
        v->valor = c.start;
        v->multiplicadorDanio = c.multiplier;
        v->RecibirDanio(c.damage);
        EXPECT_FLOAT_EQ(v->valor, c.expected_valor) << c.start << " x" << c.multiplier << " " << c.damage;
        EXPECT_FLOAT_EQ(v->danioTotal, c.expected_total) << c.start << " x" << c.multiplier << " " << c.damage;
    }
}

const char* kZombie = R"({"objects": [{"name": "Zombie", "components": [{"type": "Vida"}], "children": [
    {"name": "Head", "components": [{"type": "Vida", "padreRef": "/Zombie", "multiplicadorDanio": 2}]},
    {"name": "Arm", "components": [{"type": "Vida", "padreRef": "/Zombie", "multiplicadorDanio": 1.999}]}]}]})";

TEST(VidaHit, HeadZoneForwardsFixedHundredAndOtherZonesDrop) {
    TestWorld tw;
    tw.load_text(kZombie);
    Vida* body = tw.get<Vida>("/Zombie");
    Vida* head = tw.get<Vida>("/Zombie/Head");
    Vida* arm = tw.get<Vida>("/Zombie/Arm");
    body->valor = 250;
    head->RecibirDanio(20);
    EXPECT_FLOAT_EQ(body->valor, 150);
    EXPECT_FLOAT_EQ(head->valor, 100);
    EXPECT_FLOAT_EQ(head->danioTotal, 0);
    arm->RecibirDanio(500);
    EXPECT_FLOAT_EQ(body->valor, 150);
    EXPECT_FLOAT_EQ(arm->valor, 100);
}

}  // namespace
}  // namespace horda::test
