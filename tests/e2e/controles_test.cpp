// Nivel1's on-screen controls, pressed as a finger would (the console's `click`, or a
// `touch` held on a button): pause, resume, restart and back to the menu; fire (held),
// reload and aim on the weapon in hand; and the desktop's keys, mouse and wheel.
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

const std::string kArmas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/";

class Controles : public JuegoPorConsola {
protected:
    Controles() {
        run("static ControlJuego.ArmasCompradas [1,2,3,4,5,6]");  // every weapon bought
        run("load Nivel1");
        run("frames 30");  // the weapon in hand is ready after 0.5 s
    }
    float time_scale() { return tw->world().time().scale(); }

    static std::string xy(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    // UI objects sit at their screen position.
    Vec2 en(const std::string& path) { return Vec2(tw->find(path)->position()); }
    void dedo(const std::string& how, const std::string& path) { run("touch " + how + " 5 " + xy(en(path))); }
    void raton_a(Vec2 p) {
        run("mouse move " + xy(p - tw->world().system<InputSystem>()->input().mouse_position()));
        run("frames 1");
    }
    void rueda(float y) { tw->world().system<InputSystem>()->input().scroll(Vec2(0, y)); }
    void tecla(const std::string& k) {
        run("key " + k + " down");
        run("frames 1");
        run("key " + k + " up");
        run("frames 1");
    }
    int cargador(const std::string& arma) {
        return std::stoi(run("get " + kArmas + arma + " LogicaArma.balasEnCartucho"));
    }
    std::string en_mano() {
        std::string activas;
        for (const char* a : {"arms@bpPistol", "arms@ak47", "arms@escopeta", "arms@uzi", "arms@sniper", "arms@rpg",
                              "arms@grenade"})
            if (run("active " + kArmas + a) == "true") activas += std::string(activas.empty() ? "" : " ") + a;
        return activas;
    }
    // Frames, counted from the first frame of the hold, on which `arma` took a bullet,
    // until `disparos` shots or `limite` frames.
    std::vector<int> disparos_por_frame(const std::string& arma, int disparos, int limite = 600) {
        std::vector<int> frames;
        int antes = cargador(arma);
        for (int f = 0; f < limite && static_cast<int>(frames.size()) < disparos; ++f) {
            run("frames 1");
            const int ahora = cargador(arma);
            if (ahora < antes) frames.push_back(f);
            antes = ahora;
        }
        return frames;
    }
    // The frame of the k-th shot of a hold (the first is shot 0): the first frame at or
    // past k cadences, the part of a frame that each wait overran carried to the next.
    int frame_del_disparo(const std::string& arma, int k) {
        const float ritmo = std::stof(run("get " + kArmas + arma + " LogicaArma.ritmoDisparo"));
        return static_cast<int>(std::ceil(k * ritmo / console->frame_time() - 1e-3f));
    }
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
    EXPECT_EQ(run("get /HUD/Tiempo/Texto Text.text"), "5:00");  // a new level

    run("click /HUD/BotonPausa");
    run("click /HUD/PanelPausa/Menu");
    run("frames 2");
    EXPECT_EQ(run("scene"), "MainMenu");
    EXPECT_EQ(time_scale(), 1.0f);
}

TEST_F(Controles, FireReloadAndAimActOnTheWeaponInHand) {
    dedo("down", "/HUD/Disparar");  // a short tap: one shot
    run("frames 1");
    dedo("up", "/HUD/Disparar");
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
    EXPECT_EQ(run("active /Visor/MiraSniper"), "false");  // no scope on a pistol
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

// Held fire, by a finger on the fire button or the left mouse button over the view
// (the look panel lets the mouse through): one shot on the first frame at or past each
// cadence, until the magazine is empty; letting go stops it.
TEST_F(Controles, HoldingFireEmptiesTheMagazineAtTheWeaponsCadenceAndReleasingStops) {
    const struct {
        const char* como;
        const char* apretar;
        const char* soltar;
    } casos[] = {
        {"finger", "touch down 5 %", "touch up 5 %"},
        {"mouse", "mouse button 0 down", "mouse button 0 up"},
    };
    const std::string pistola = "arms@bpPistol";
    for (const auto& c : casos) {
        run("load Nivel1");
        run("frames 30");
        const std::string boton = xy(en("/HUD/Disparar"));
        raton_a({640, 360});  // the crosshair
        auto orden = [&](std::string o) {
            if (auto i = o.find('%'); i != std::string::npos) o.replace(i, 1, boton);
            run(o);
        };
        ASSERT_GT(frame_del_disparo(pistola, 1), 1);

        orden(c.apretar);
        const std::vector<int> primeros = disparos_por_frame(pistola, 3);
        orden(c.soltar);
        EXPECT_EQ(primeros, std::vector<int>({0, frame_del_disparo(pistola, 1), frame_del_disparo(pistola, 2)}))
            << c.como;
        run("frames 60");
        EXPECT_EQ(cargador(pistola), 9) << c.como;  // released: no more shots

        orden(c.apretar);
        const std::vector<int> resto = disparos_por_frame(pistola, 12);
        ASSERT_EQ(resto.size(), 9u) << c.como;
        for (size_t i = 1; i < resto.size(); ++i)
            EXPECT_EQ(resto[i] - resto[0], frame_del_disparo(pistola, static_cast<int>(i))) << c.como << " shot " << i;
        EXPECT_EQ(cargador(pistola), 0) << c.como;
        EXPECT_EQ(run("get /HUD/Balas/Texto Text.text"), "0/120") << c.como;  // the reserve is not touched
        orden(c.soltar);
        run("frames 2");
        EXPECT_EQ(run("get " + kArmas + pistola + " LogicaArma.disparoAuto"), "false") << c.como;
    }
}

// The hold reaches every weapon, but only the one in hand shoots: a stored weapon keeps
// its magazine through switches by key, wheel and the weapons panel.
TEST_F(Controles, AStoredWeaponsMagazineIsUntouchedAfterSwitches) {
    tecla("2");
    run("frames 20");  // the rifle is ready 0.5 s after it first comes out
    ASSERT_EQ(en_mano(), "arms@ak47");
    dedo("down", "/HUD/Disparar");
    run("frames 1");
    dedo("up", "/HUD/Disparar");
    run("frames 1");
    ASSERT_EQ(cargador("arms@ak47"), 29);

    tecla("1");
    dedo("down", "/HUD/Disparar");
    disparos_por_frame("arms@bpPistol", 3);
    dedo("up", "/HUD/Disparar");
    run("frames 30");
    EXPECT_EQ(cargador("arms@bpPistol"), 9);
    EXPECT_EQ(cargador("arms@ak47"), 29);

    rueda(1);  // next: the rifle
    run("frames 30");
    ASSERT_EQ(en_mano(), "arms@ak47");
    EXPECT_EQ(cargador("arms@ak47"), 29);  // no shot left over from the pistol's hold
    run("click /HUD/CambiarArma");
    run("click /HUD/PanelArmas/Pistola");
    run("frames 30");
    ASSERT_EQ(en_mano(), "arms@bpPistol");
    EXPECT_EQ(cargador("arms@bpPistol"), 9);
    EXPECT_EQ(cargador("arms@ak47"), 29);
}

TEST_F(Controles, EachDesktopKeyDoesItsJob) {
    // 1 to 7 choose the weapon of that place; the wheel steps through them with wrap-around.
    const char* armas[] = {"arms@bpPistol", "arms@ak47",  "arms@escopeta", "arms@uzi",
                           "arms@sniper",   "arms@rpg", "arms@grenade"};
    for (int i = 7; i >= 1; --i) {
        tecla(std::to_string(i));
        EXPECT_EQ(en_mano(), armas[i - 1]) << "key " << i;
    }
    rueda(1);  // the wheel steps from the weapon in hand
    run("frames 1");
    EXPECT_EQ(en_mano(), "arms@ak47");
    rueda(-1);
    run("frames 1");
    rueda(-1);
    run("frames 1");
    EXPECT_EQ(en_mano(), "arms@grenade");
    tecla("1");
    run("frames 20");

    // The right button aims while it is held.
    raton_a({640, 360});
    run("mouse button 1 down");
    run("frames 2");
    EXPECT_EQ(run("get " + kArmas + "arms@bpPistol LogicaArma.estaADS"), "true");
    run("mouse button 1 up");
    run("frames 2");
    EXPECT_EQ(run("get " + kArmas + "arms@bpPistol LogicaArma.estaADS"), "false");

    // A left press on a control belongs to it: on the stick it fires nothing.
    raton_a(en("/HUD/Stick"));
    run("mouse button 0 down");
    run("frames 10");
    run("mouse button 0 up");
    run("frames 1");
    EXPECT_EQ(cargador("arms@bpPistol"), 12);

    // R reloads.
    raton_a({640, 360});
    run("mouse button 0 down");
    run("frames 1");
    run("mouse button 0 up");
    run("frames 1");
    ASSERT_EQ(run("get /HUD/Balas/Texto Text.text"), "11/120");
    tecla("r");
    run("frames 75");
    EXPECT_EQ(run("get /HUD/Balas/Texto Text.text"), "12/119");

    // Esc pauses and Esc resumes; while paused the game's keys do nothing.
    tecla("escape");
    EXPECT_EQ(run("active /HUD/PanelPausa"), "true");
    EXPECT_EQ(time_scale(), 0.0f);
    tecla("2");
    EXPECT_EQ(en_mano(), "arms@bpPistol");
    tecla("escape");
    EXPECT_EQ(run("active /HUD/PanelPausa"), "false");
    EXPECT_EQ(time_scale(), 1.0f);
    tecla("escape");  // and again
    EXPECT_EQ(run("active /HUD/PanelPausa"), "true");
    tecla("escape");
    EXPECT_EQ(time_scale(), 1.0f);
}

}  // namespace
}  // namespace horda::test
