// Nivel1's on-screen controls, pressed as a finger would (the console's `click`): pause,
// resume, restart and back to the menu; fire, reload and aim on the weapon in hand; and
// the desktop's keys and mouse.
#include <cmath>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

const std::string kArmas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/";

class Controles : public JuegoPorConsola {
protected:
    Controles() {
        run("load Nivel1");
        run("frames 30");  // the weapon in hand is ready after 0.5 s
    }
    float time_scale() { return tw->world().time().scale(); }
};

TEST_F(Controles, PauseFreezesTheGameAndResumeRestartAndMenuEndIt) {
    run("click /HUD/BotonPausa");
    EXPECT_EQ(run("active /HUD/PanelPausa"), "true");
    EXPECT_EQ(time_scale(), 0.0f);
    const std::string reloj = run("get /HUD/Tiempo/Texto Text.text");
    run("frames 90");
    EXPECT_EQ(run("get /HUD/Tiempo/Texto Text.text"), reloj);  // the countdown stands still
    run("click /HUD/PanelPausa/Continuar");
    EXPECT_EQ(run("active /HUD/PanelPausa"), "false");
    EXPECT_EQ(time_scale(), 1.0f);

    run("frames 60");
    run("click /HUD/BotonPausa");
    run("click /HUD/PanelPausa/Reiniciar");
    run("frames 3");
    EXPECT_EQ(run("scene"), "Nivel1");
    EXPECT_EQ(run("active /HUD/PanelPausa"), "false");
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(run("get /HUD/Tiempo/Texto Text.text"), "3:00");  // a new level

    run("click /HUD/BotonPausa");
    run("click /HUD/PanelPausa/Menu");
    run("frames 2");
    EXPECT_EQ(run("scene"), "MainMenu");
    EXPECT_EQ(time_scale(), 1.0f);
}

TEST_F(Controles, FireReloadAndAimActOnTheWeaponInHand) {
    run("click /HUD/Disparar");
    run("frames 1");
    EXPECT_EQ(run("get /HUD/Balas/Texto Text.text"), "11/120");
    run("click /HUD/Recargar");
    run("frames 75");  // the reload animation
    EXPECT_EQ(run("get /HUD/Balas/Texto Text.text"), "12/119");

    const Camera* camara = tw->get<Camera>("/Player3/Cabeza/FirstPersonCharacter");
    ASSERT_NE(camara, nullptr);
    EXPECT_NEAR(camara->fov, 60, 0.5);
    run("click /HUD/Apuntar");
    run("frames 30");
    EXPECT_EQ(run("get " + kArmas + "arms@bpPistol LogicaArma.estaADS"), "true");
    EXPECT_NEAR(camara->fov, 48, 0.5);                  // the pistol's zoom
    EXPECT_EQ(run("active /HUD/MiraSniper"), "false");  // no scope on a pistol
    run("click /HUD/Apuntar");
    run("frames 30");
    EXPECT_NEAR(camara->fov, 60, 0.5);
}

// On a desktop the keys and the mouse play beside the touch controls' virtual axes.
TEST_F(Controles, WKeyWalksAndTheMouseTurnsBesideTheTouchControls) {
    SceneObject* jugador = tw->find("/Player3");
    const Vec3 antes = jugador->position();
    const float rumbo = jugador->euler_angles().y;
    run("key w down");
    run("frames 30");
    run("key w up");
    EXPECT_GT(jugador->position().z - antes.z, 2.0f);  // a second at 4.5 m/s, along +Z
    run("mouse move 200 0");
    run("frames 2");
    EXPECT_GT(std::abs(delta_angle(rumbo, jugador->euler_angles().y)), 10.0f);
}

}  // namespace
}  // namespace horda::test
