// Motion effects on a local position: weapon sway with its clamp, easing and the
// secondary-button freeze; weapon bobbing with its phase, scaling and aiming freeze; and
// the camera shake routine, alone and overlapping.
#include <gtest/gtest.h>

#include <cmath>

#include "game/combat/LogicaArma.h"
#include "game/controls/BalanceDeArma.h"
#include "game/controls/CamerShake.h"
#include "game/controls/MovBalanceo.h"
#include "platform/core/SceneObject.h"
#include "tests/game/controls/ControlsScene.h"

namespace horda::test {
namespace {

using namespace controls;

void expect_near(const Vec3& a, const Vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// ---- BalanceDeArma ----

constexpr Vec3 kReposo{0.3f, -0.2f, 0.5f};

class Sway : public ControlsTest {
protected:
    void load_sway(float cantidad, float maxima, float tiempo) {
        load(scene({{{"name", "Arma"},
                     {"position", {kReposo.x, kReposo.y, kReposo.z}},
                     {"components",
                      {{{"type", "BalanceDeArma"},
                        {"cantidad", cantidad},
                        {"cantidadMaxima", maxima},
                        {"tiempo", tiempo}}}}}}));
        tw.frames(1);
        arma = tw.find("/Arma");
        sway = tw.get<BalanceDeArma>("/Arma");
    }
    SceneObject* arma = nullptr;
    BalanceDeArma* sway = nullptr;
};

struct SwayCase {
    Vec2 pixels;  // pointer movement in one frame; "Mouse X" and "Mouse Y" are a tenth of it
    float cantidad;
    Vec2 offset;
};

TEST_F(Sway, OffsetFollowsThePointerUpToTheLimitOnEachAxis) {
    const SwayCase cases[] = {
        {{10, 5}, 0.02f, {0.02f, 0.01f}},  // inside the limit
        {{100, 0}, 0.02f, {0.06f, 0}},     // 0.2 clamped to the limit
        {{-100, -200}, 0.02f, {-0.06f, -0.06f}},
        {{30, -30}, -0.02f, {-0.06f, 0.06f}},  // a negative amount trails the pointer
    };
    for (const SwayCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "pixels " << c.pixels.x << ", " << c.pixels.y << " cantidad " << c.cantidad);
        load_sway(c.cantidad, 0.06f, 1000);  // tiempo × frame time ≥ 1: lands on the target
        mouse_move(c.pixels);
        EXPECT_TRUE(sway->seBalancea);
        expect_near(arma->local_position(), kReposo + Vec3(c.offset, 0));
        tw.frames(1);  // the pointer stops: straight back to rest
        expect_near(arma->local_position(), kReposo);
    }
}

TEST_F(Sway, EachFrameCoversTiempoTimesFrameTimeOfTheRemainingDistance) {
    load_sway(0.02f, 0.06f, 10);
    tw.set_dt(1 / 60.0f);
    const Vec3 lejos = kReposo + Vec3(0.6f, -0.3f, 0.12f);
    arma->set_local_position(lejos);
    Vec3 expected = lejos;
    for (int i = 0; i < 5; ++i) {
        tw.frames(1);
        expected += (kReposo - expected) / 6.0f;  // all three axes, z included
        expect_near(arma->local_position(), expected);
    }
}

TEST_F(Sway, HoldingTheSecondaryButtonFreezesTheWeaponWhereItIs) {
    load_sway(0.02f, 0.06f, 10);  // a third of the way per frame at 30 frames per second
    mouse_move({100, 0});
    const Vec3 swayed = arma->local_position();
    ASSERT_GT(swayed.x, kReposo.x);

    input_system().mouse_button(1, true);
    for (Vec2 p : {Vec2(-100, 0), Vec2(0, 0), Vec2(0, 300)}) {
        mouse_move(p);
        EXPECT_FALSE(sway->seBalancea);
        EXPECT_EQ(arma->local_position(), swayed);  // neither sways nor eases back
    }
    input_system().mouse_button(1, false);
    tw.frames(1);
    EXPECT_TRUE(sway->seBalancea);
    EXPECT_LT(arma->local_position().x, swayed.x);  // easing back to rest again
    // The primary button does not freeze it.
    input_system().mouse_button(0, true);
    const Vec3 before = arma->local_position();
    tw.frames(1);
    EXPECT_TRUE(sway->seBalancea);
    EXPECT_NE(arma->local_position(), before);
}

// ---- MovBalanceo ----

constexpr float kMedio = 2, kAltura = 0.2f, kPaso = 0.18f;

class Bobbing : public ControlsTest {
protected:
    void SetUp() override {
        // The model sits under the weapon object, as in the weapon templates.
        load(scene({{{"name", "Arma"},
                     {"components", {{{"type", "LogicaArma"}}}},
                     {"children",
                      {{{"name", "Modelo"},
                        {"position", {0.1, 2, 0.4}},
                        {"components", {{{"type", "MovBalanceo"}, {"logicaArma", "/Arma"}}}}}}}}}));
        tw.frames(1);
        modelo = tw.find("/Arma/Modelo");
        bob = tw.get<MovBalanceo>("/Arma/Modelo");
        arma = tw.get<LogicaArma>("/Arma");
    }
    // The movement axes read the left stick; its dead zone is undone so that the axes read `v`.
    void stick(Vec2 v) {
        auto raw = [](float a) {
            return a == 0
                       ? 0
                       : std::copysign(Input::kStickDeadZone + std::abs(a) * (1 - Input::kStickDeadZone), a);
        };
        input().set_gamepad_stick(Input::Stick::Left, Vec2(raw(v.x), raw(v.y)));
    }
    float altura() const { return modelo->local_position().y; }

    SceneObject* modelo = nullptr;
    MovBalanceo* bob = nullptr;
    LogicaArma* arma = nullptr;
};

TEST_F(Bobbing, StandingStillHoldsTheMidpointAndWalkingStartsOnARisingWave) {
    tw.frames(3);
    EXPECT_EQ(altura(), kMedio);
    EXPECT_EQ(bob->phase(), 0);

    stick({0, 1});
    tw.frames(1);  // sin 0: still at the midpoint
    EXPECT_FLOAT_EQ(altura(), kMedio);
    EXPECT_FLOAT_EQ(bob->phase(), kPaso);
    tw.frames(1);
    EXPECT_FLOAT_EQ(altura(), kMedio + std::sin(kPaso) * kAltura);
    EXPECT_GT(altura(), kMedio);
    EXPECT_NEAR(modelo->local_position().x, 0.1f, 1e-6f);  // only the height moves
    EXPECT_NEAR(modelo->local_position().z, 0.4f, 1e-6f);

    // A fixed step per frame, kept within one turn: about 35 frames a wave.
    tw.frames(40);
    float fase = 42 * kPaso;
    while (fase > MovBalanceo::kDosPi) fase -= MovBalanceo::kDosPi;
    EXPECT_NEAR(bob->phase(), fase, 1e-4f);
    EXPECT_LE(bob->phase(), MovBalanceo::kDosPi);

    // Stopping resets the phase and snaps to the midpoint in the same frame.
    stick({0, 0});
    tw.frames(1);
    EXPECT_EQ(bob->phase(), 0);
    EXPECT_EQ(altura(), kMedio);
    stick({1, 0});
    tw.frames(2);
    EXPECT_FLOAT_EQ(altura(), kMedio + std::sin(kPaso) * kAltura);
}

struct BobScale {
    Vec2 axes;
    float scale;
};

TEST_F(Bobbing, TheWaveIsScaledByTheSumOfTheAxesUpToOne) {
    const BobScale cases[] = {
        {{0.3f, 0.4f}, 0.7f}, {{1, 1}, 1}, {{-0.5f, 0}, 0.5f}, {{0.8f, -0.6f}, 1}, {{0, -0.25f}, 0.25f}};
    for (const BobScale& c : cases) {
        SCOPED_TRACE(::testing::Message() << "axes " << c.axes.x << ", " << c.axes.y);
        stick({0, 0});
        tw.frames(1);
        stick(c.axes);
        tw.frames(2);
        ASSERT_NEAR(input().axis("Horizontal"), c.axes.x, 1e-5f);
        ASSERT_NEAR(input().axis("Vertical"), c.axes.y, 1e-5f);
        EXPECT_NEAR(altura(), kMedio + std::sin(kPaso) * kAltura * c.scale, 1e-5f);
    }
}

TEST_F(Bobbing, WhileAimingTheWeaponKeepsItsHeightAndPhase) {
    stick({0, 1});
    tw.frames(6);
    const float height = altura(), fase = bob->phase();
    ASSERT_GT(height, kMedio);

    arma->BotonApretadoADS();
    for (Vec2 axes : {Vec2(0, 1), Vec2(0, 0), Vec2(1, 1)}) {  // walking, stopping, walking
        stick(axes);
        tw.frames(3);
        EXPECT_EQ(altura(), height);
        EXPECT_EQ(bob->phase(), fase);
    }
    arma->BotonSueltoADS();
    stick({0, 1});
    tw.frames(1);  // the wave goes on from where it stopped
    EXPECT_FLOAT_EQ(altura(), kMedio + std::sin(fase) * kAltura);
}

// ---- CamerShake ----

// A component that runs a shake as an explosion does: on itself, not on the camera.
class Detonador : public Component {};

constexpr Vec3 kCamara{0.1f, 1.6f, -0.2f};

class Shake : public ControlsTest {
protected:
    void SetUp() override {
        load(scene({{{"name", "FirstPersonCharacter"},
                     {"position", {kCamara.x, kCamara.y, kCamara.z}},
                     {"components", {{{"type", "CamerShake"}}}}},
                    {{"name", "Barril"}}}));
        tw.frames(1);
        camara = tw.find("/FirstPersonCharacter");
        shake = camara->get_component<CamerShake>();
        barril = tw.find("/Barril");
        detonador = barril->add_component<Detonador>();
    }
    void start() { detonador->start_routine(shake->shake()); }
    // A jittered place: x and y within the magnitude, z kept.
    void expect_jittered(Vec3 p, float z) {
        EXPECT_LE(std::abs(p.x), shake->magnitude);
        EXPECT_LE(std::abs(p.y), shake->magnitude);
        EXPECT_EQ(p.z, z);
        EXPECT_NE(Vec2(p), Vec2(kCamara));
    }
    SceneObject* camara = nullptr;
    CamerShake* shake = nullptr;
    SceneObject* barril = nullptr;
    Detonador* detonador = nullptr;
};

TEST_F(Shake, JittersForItsDurationOfGameTimeThenPutsTheCameraBack) {
    shake->duration = 0.5f + tw.dt() / 2;  // steps at 0, 1/30 ... 15/30 s of game time: 16 of them
    start();
    for (int frame = 0; frame < 16; ++frame) {
        SCOPED_TRACE(frame);
        expect_jittered(camara->local_position(), kCamara.z);
        tw.frames(1);
    }
    EXPECT_EQ(camara->local_position(), kCamara);
    tw.frames(5);
    EXPECT_EQ(camara->local_position(), kCamara);
}

TEST_F(Shake, ADurationOfZeroRestoresAtOnceWithNoJitteredFrame) {
    shake->duration = 0;
    camara->set_local_position(kCamara + Vec3(0.5f, 0, 0));
    start();
    EXPECT_EQ(camara->local_position(), kCamara + Vec3(0.5f, 0, 0));
    tw.frames(2);
    EXPECT_EQ(camara->local_position(), kCamara + Vec3(0.5f, 0, 0));
}

TEST_F(Shake, ASecondShakeStartsFromTheJitteredPlaceAndLeavesTheCameraThereWhenItEndsLast) {
    shake->duration = 0.3f + tw.dt() / 2;  // ten steps each
    start();
    tw.frames(4);
    const Vec3 jittered = camara->local_position();
    expect_jittered(jittered, kCamara.z);
    start();       // started while the first runs: ends four frames after it
    tw.frames(9);  // the first has ended (and put back its start place); the second runs on
    expect_jittered(camara->local_position(), kCamara.z);
    tw.frames(10);
    EXPECT_EQ(camara->local_position(), jittered);
}

TEST_F(Shake, StandsStillWhileTheGameIsPausedAndGoesOnAfterwards) {
    shake->duration = 0.2f;
    start();
    tw.frames(2);
    tw->time().set_scale(0);
    const Vec3 frozen = camara->local_position();
    tw.frames(30);
    EXPECT_EQ(camara->local_position(), frozen);
    tw->time().set_scale(1);
    tw.frames(10);
    EXPECT_EQ(camara->local_position(), kCamara);
}

TEST_F(Shake, EndsWithItsRunnerAndSurvivesTheCameraGoingFirst) {
    shake->duration = 5;
    start();
    tw.frames(3);
    const Vec3 last = camara->local_position();
    tw->destroy(barril);
    tw.frames(5);
    EXPECT_EQ(camara->local_position(), last);  // left where the last step put it

    SetUp();
    shake->duration = 5;
    start();
    tw.frames(2);
    tw->destroy(camara);
    tw.frames(3);  // the routine notices and ends quietly
    EXPECT_EQ(tw.errors(), "");
}

}  // namespace
}  // namespace horda::test
