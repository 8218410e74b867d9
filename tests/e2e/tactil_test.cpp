// Nivel1 played as on a phone, through the console's fingers, mouse and keys: the look
// thumb and the walk thumb, the floating stick, the weapon's bob and sway by touch, quick
// taps and held fire at the shop's rates, where the shot goes on a notched screen, the hit
// markers, the damage indicator and the ammunition warnings. The view is read back with
// the console's `transform`.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/combat/Vida.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

const std::string kCamara = "/Player3/Cabeza/FirstPersonCharacter";
const std::string kArmas = kCamara + "/Balanceo/Armas/";

struct Pose {
    Vec3 position;
    float pitch, yaw, roll;
};

class Tactil : public JuegoPorConsola {
protected:
    void empezar(int ancho = 1280, int alto = 720, float muesca = 0) {
        AppServices& app = tw->world().app();
        app.safe_insets = {muesca, 0, 0, 0};
        app.set_screen(ancho, alto);
        run("static ControlJuego.ArmasCompradas [1,2,3,4,5,6]");  // every weapon bought
        run("load Nivel1");
        run("frames 30");  // the weapon in hand is ready after 0.5 s
    }
    static std::string xy(Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    Vec2 en(const std::string& path) { return Vec2(tw->find(path)->position()); }
    void dedo(const std::string& how, int id, Vec2 p) {
        run("touch " + how + " " + std::to_string(id) + " " + xy(p));
    }
    // One frame in which finger `id` moves to `p`.
    void arrastrar(int id, Vec2 p) {
        dedo("move", id, p);
        run("frames 1");
    }
    Pose pose(const std::string& path) {
        std::istringstream in(run("transform " + path));
        Pose p{};
        in >> p.position.x >> p.position.y >> p.position.z >> p.pitch >> p.yaw >> p.roll;
        EXPECT_FALSE(in.fail()) << path;
        return p;
    }
    Pose vista() { return pose(kCamara); }
    int cargador(const std::string& arma) {
        return std::stoi(run("get " + kArmas + arma + " LogicaArma.balasEnCartucho"));
    }
    // A point over the view that no control takes.
    Vec2 sobre_la_vista() {
        return {0.7f * tw->world().app().screen_width, 0.55f * tw->world().app().screen_height};
    }
    bool es_boton(Vec2 p) {
        SceneObject* target = tw->world().system<UiSystem>()->pointer_target(p);
        return target && target->get_component<Button>();
    }

    static void expect_vista(const Pose& a, const Pose& b, float tol, const std::string& what) {
        EXPECT_NEAR(delta_angle(a.yaw, b.yaw), 0, tol) << what;
        EXPECT_NEAR(a.pitch, b.pitch, tol) << what;
    }
};

// The degrees a drag of `px` pixels turns the view: the character controller's look
// sensitivity (2) times the finger's scale (0.1 of a pixel), like the mouse.
constexpr float kGradosPorPixel = 0.2f;

// Walk thumb down first, look thumb second: lifting the walk thumb leaves the view where it
// was, and the look thumb goes on turning it. Look thumb first, lifted to tap RELOAD and
// put back while the walk thumb is down: likewise.
TEST_F(Tactil, LiftingEitherThumbLeavesTheViewWhereItWas) {
    empezar();
    const Vec2 stick = en("/HUD/Stick/Base");
    const Vec2 mirar = sobre_la_vista();

    dedo("down", 0, stick);  // walk thumb
    run("frames 1");
    arrastrar(0, stick + Vec2(0, 60));
    dedo("down", 1, mirar);  // look thumb
    run("frames 1");
    Pose antes = vista();
    arrastrar(1, mirar + Vec2(30, 0));
    EXPECT_NEAR(delta_angle(antes.yaw, vista().yaw), 30 * kGradosPorPixel, 0.05f);
    antes = vista();
    dedo("up", 0, stick + Vec2(0, 60));
    run("frames 3");
    expect_vista(vista(), antes, 0.01f, "walk thumb lifted");
    arrastrar(1, mirar + Vec2(50, 0));
    EXPECT_NEAR(delta_angle(antes.yaw, vista().yaw), 20 * kGradosPorPixel, 0.05f);
    EXPECT_NEAR(vista().pitch, antes.pitch, 0.01f);
    dedo("up", 1, mirar + Vec2(50, 0));
    run("frames 2");

    // The look thumb first; the walk thumb comes down while it looks.
    dedo("down", 0, mirar);
    run("frames 1");
    arrastrar(0, mirar + Vec2(-20, 10));
    dedo("down", 1, stick);
    run("frames 1");
    arrastrar(1, stick + Vec2(0, 60));
    antes = vista();
    dedo("up", 0, mirar + Vec2(-20, 10));  // lifted to tap RELOAD...
    run("frames 1");
    dedo("down", 0, en("/HUD/Recargar"));
    run("frames 1");
    dedo("up", 0, en("/HUD/Recargar"));
    run("frames 2");
    expect_vista(vista(), antes, 0.01f, "look thumb on the reload button");
    const Vec2 vuelta = mirar + Vec2(100, -80);  // ...and put back elsewhere: now second in the list
    dedo("down", 0, vuelta);
    run("frames 2");
    expect_vista(vista(), antes, 0.01f, "look thumb put back");
    arrastrar(0, vuelta + Vec2(25, 0));
    EXPECT_NEAR(delta_angle(antes.yaw, vista().yaw), 25 * kGradosPorPixel, 0.05f);
    EXPECT_NEAR(vista().pitch, antes.pitch, 0.01f);
}

// A finger's movement reaches the camera in the frame it happens, as the mouse's does,
// although the player (who reads the axes) comes before the HUD (which measures the
// finger) in the level file.
TEST_F(Tactil, AFingerTurnsTheViewInTheSameFrameAsTheMouse) {
    empezar();
    const Vec2 mirar = sobre_la_vista();
    dedo("down", 1, mirar);
    run("frames 1");
    Pose antes = vista();
    arrastrar(1, mirar + Vec2(50, 0));
    const float por_dedo = delta_angle(antes.yaw, vista().yaw);
    run("frames 1");
    EXPECT_NEAR(delta_angle(antes.yaw, vista().yaw), por_dedo, 1e-3f);  // nothing left over
    dedo("up", 1, mirar + Vec2(50, 0));
    run("frames 1");

    antes = vista();
    run("mouse move 50 0");
    run("frames 1");
    const float por_raton = delta_angle(antes.yaw, vista().yaw);
    EXPECT_NEAR(por_dedo, 50 * kGradosPorPixel, 0.05f);
    EXPECT_NEAR(por_dedo, por_raton, 0.05f);
}

// The left part of the screen is the stick's: a thumb landing anywhere there (just above
// the ring too) walks, the ring coming to the thumb; the right part looks. Every point of
// the screen that is not a button does one or the other.
TEST_F(Tactil, EveryFreePointOfTheScreenWalksOrLooks) {
    empezar();
    const Vec2 reposo = en("/HUD/Stick/Base");
    const Vec2 arriba = reposo + Vec2(0, 250);  // above the ring, where the thumb missed it
    dedo("down", 0, arriba);
    run("frames 1");
    EXPECT_NEAR(glm::distance(en("/HUD/Stick/Base"), arriba), 0, 1.0f);  // the ring under the thumb
    const Vec3 desde = tw->find("/Player3")->position();
    const Vec3 frente = tw->find("/Player3")->forward();
    arrastrar(0, arriba + Vec2(0, 80));
    run("frames 20");
    EXPECT_GT(glm::dot(tw->find("/Player3")->position() - desde, frente), 1.0f);
    dedo("up", 0, arriba + Vec2(0, 80));
    run("frames 1");
    EXPECT_NEAR(glm::distance(en("/HUD/Stick/Base"), reposo), 0, 1.0f);  // back at rest

    const float w = 1280, h = 720;
    for (float fx : {0.02f, 0.15f, 0.3f, 0.32f, 0.34f, 0.36f, 0.5f, 0.75f, 0.97f})
        for (float fy : {0.1f, 0.4f, 0.6f, 0.8f}) {
            const Vec2 p(fx * w, fy * h);
            if (es_boton(p)) continue;
            SCOPED_TRACE(xy(p));
            const Vec3 pos = tw->find("/Player3")->position();
            const Pose antes = vista();
            dedo("down", 0, p);
            run("frames 1");
            arrastrar(0, p + Vec2(20, 20));
            arrastrar(0, p + Vec2(40, 40));
            run("frames 5");
            dedo("up", 0, p + Vec2(40, 40));
            run("frames 2");
            const bool camino = glm::distance(tw->find("/Player3")->position(), pos) > 0.05f;
            const bool miro = std::abs(delta_angle(antes.yaw, vista().yaw)) > 1 ||
                              std::abs(antes.pitch - vista().pitch) > 1;
            EXPECT_TRUE(camino || miro);
        }
}

// The weapon bobs while the thumb walks and sways while the thumb looks, as with keys and mouse.
TEST_F(Tactil, TheWeaponBobsAndSwaysByTouch) {
    empezar();
    SceneObject* balanceo = tw->find(kCamara + "/Balanceo");
    SceneObject* armas = tw->find(kCamara + "/Balanceo/Armas");
    const float reposo_y = balanceo->local_position().y;
    const Vec3 reposo_armas = armas->local_position();

    const Vec2 stick = en("/HUD/Stick/Base");
    dedo("down", 0, stick);
    run("frames 1");
    arrastrar(0, stick + Vec2(0, 80));
    float lo = reposo_y, hi = reposo_y;
    for (int i = 0; i < 40; ++i) {
        run("frames 1");
        lo = std::min(lo, balanceo->local_position().y);
        hi = std::max(hi, balanceo->local_position().y);
    }
    EXPECT_GT(hi - lo, 0.01f);  // it bobbed
    dedo("up", 0, stick + Vec2(0, 80));
    run("frames 2");
    EXPECT_NEAR(balanceo->local_position().y, reposo_y, 1e-4f);

    const Vec2 mirar = sobre_la_vista();
    dedo("down", 1, mirar);
    run("frames 1");
    float lejos = 0;
    for (int i = 1; i <= 8; ++i) {
        arrastrar(1, mirar + Vec2(25.0f * i, 0));
        lejos = std::max(lejos, glm::distance(armas->local_position(), reposo_armas));
    }
    EXPECT_GT(lejos, 0.002f);  // it swayed
    dedo("up", 1, mirar + Vec2(200, 0));
}

// A tap whose press and release reach the game between the same two frames fires one
// shot, from a finger on the fire button or a mouse click over the view; a tap while the
// weapon is locked by its cadence does nothing, then or later; the stored weapons keep
// their magazines.
TEST_F(Tactil, AQuickTapFiresOneShot) {
    empezar();
    const Vec2 boton = en("/HUD/Disparar");
    dedo("down", 5, boton);
    dedo("up", 5, boton);
    run("frames 1");
    EXPECT_EQ(cargador("arms@bpPistol"), 11);
    dedo("down", 5, boton);  // within the pistol's cadence: locked
    dedo("up", 5, boton);
    run("frames 1");
    run("frames 20");
    EXPECT_EQ(cargador("arms@bpPistol"), 11);

    run("mouse move 640 360");  // from the bottom-left corner (the stick's) to the view
    run("frames 1");
    run("mouse button 0 down");
    run("mouse button 0 up");
    run("frames 1");
    EXPECT_EQ(cargador("arms@bpPistol"), 10);
    run("frames 20");
    EXPECT_EQ(cargador("arms@bpPistol"), 10);

    run("call " + kArmas.substr(0, kArmas.size() - 1) + " ControladorDeArmas.SeleccionarArma 1");
    run("frames 20");
    EXPECT_EQ(cargador("arms@ak47"), 30);  // no tap kept for it while it was stored
}

// Held fire keeps the cadence the shop shows (9.1 shots a second for the AK-47, 14.3 for
// the Uzi) at 30, 45 and 60 frames a second: the part of a frame each wait overruns is
// carried instead of being rounded up.
TEST_F(Tactil, HeldFireShootsAtTheShopsRateAtAnyFrameRate) {
    const struct {
        const char* arma;
        int lugar;
        float por_segundo;  // the shop's figure
    } armas[] = {{"arms@ak47", 1, 9.1f}, {"arms@uzi", 3, 14.3f}};
    for (const float fps : {30.0f, 45.0f, 60.0f})
        for (const auto& a : armas) {
            SCOPED_TRACE(std::string(a.arma) + " at " + std::to_string(fps) + " fps");
            new_run();
            empezar();
            run("dt " + std::to_string(1.0f / fps));
            run("call " + kArmas.substr(0, kArmas.size() - 1) + " ControladorDeArmas.SeleccionarArma " +
                std::to_string(a.lugar));
            run("wait 0.6");
            const Vec2 boton = en("/HUD/Disparar");
            dedo("down", 5, boton);
            std::vector<double> tiempos;
            int antes = cargador(a.arma);
            for (int f = 0; f < fps * 2; ++f) {  // two seconds
                run("frames 1");
                const int ahora = cargador(a.arma);
                if (ahora < antes) tiempos.push_back(tw->world().time().time());
                antes = ahora;
            }
            dedo("up", 5, boton);
            ASSERT_GE(tiempos.size(), 10u);
            const double rate = (tiempos.size() - 1) / (tiempos.back() - tiempos.front());
            EXPECT_NEAR(rate, a.por_segundo, 0.03 * a.por_segundo);
        }
}

// The ray from the camera through a screen point.
Vec3 rayo(const Camera& cam, Vec2 screen, int w, int h) {
    const Mat4 inv = glm::inverse(cam.projection(static_cast<float>(w) / h) * cam.view());
    const Vec4 far = inv * Vec4(2 * screen.x / w - 1, 2 * screen.y / h - 1, 1, 1);
    return glm::normalize(Vec3(far) / far.w - cam.object().position());
}

// On a phone with a 110-pixel notch on the left, the crosshair sits at the screen's centre
// and the shot goes through it: a small target under the crosshair 12 m away is hit. The
// scope's mask covers the whole screen, the notch strip too.
TEST_F(Tactil, OnANotchedPhoneTheShotGoesWhereTheCrosshairIs) {
    empezar(2340, 1080, 110);
    const Vec2 mira = en("/Visor/Mira");
    EXPECT_NEAR(mira.x, 1170, 0.5f);
    EXPECT_NEAR(mira.y, 540, 0.5f);
    EXPECT_GT(tw->find("/HUD/Vida")->get_component<RectTransform>()->world_rect().min.x,
              110);  // the HUD keeps out

    const Camera* cam = tw->get<Camera>(kCamara);
    ASSERT_NE(cam, nullptr);
    SceneObject* blanco = tw->world().instantiate(
        tw->world().prefabs().get("tactil_blanco"),
        cam->object().position() + rayo(*cam, mira, 2340, 1080) * 12.0f, quat_identity());
    Vida* vida = blanco->get_component<Vida>();
    run("frames 1");
    dedo("down", 5, en("/HUD/Disparar"));
    dedo("up", 5, en("/HUD/Disparar"));
    run("frames 1");
    EXPECT_EQ(cargador("arms@bpPistol"), 11);
    EXPECT_LT(vida->valor, 100);

    run("call " + kArmas.substr(0, kArmas.size() - 1) + " ControladorDeArmas.SeleccionarArma 4");
    run("frames 20");
    run("click /HUD/Apuntar");
    run("frames 30");
    ASSERT_EQ(run("active /Visor/MiraSniper"), "true");
    const UiRect mascara = tw->find("/Visor/MiraSniper")->get_component<RectTransform>()->world_rect();
    EXPECT_NEAR(mascara.min.x, 0, 0.5f);
    EXPECT_NEAR(mascara.max.x, 2340, 0.5f);
    const UiRect izquierda =
        tw->find("/Visor/MiraSniper/BordeIzquierdo")->get_component<RectTransform>()->world_rect();
    const UiRect lente = tw->find("/Visor/MiraSniper/Lente")->get_component<RectTransform>()->world_rect();
    EXPECT_NEAR(izquierda.min.x, 0, 0.5f);
    EXPECT_NEAR(izquierda.max.x, lente.min.x, 0.5f);
    EXPECT_NEAR(lente.center().x, 1170, 0.5f);
}

// The zombie nearest to the player, by path.
std::string mas_cercano(World& w) {
    const Vec3 p = w.find_path("/Player3")->position();
    SceneObject* best = nullptr;
    for (SceneObject* z : w.find_all_with_tag("Enemigo")) {
        if (!z->get_component<Vida>() || z->get_component<Vida>()->padreRef) continue;
        if (!best || glm::distance(z->position(), p) < glm::distance(best->position(), p)) best = z;
    }
    return best ? best->path() : "";
}

// Every hit on a zombie shows the hit marker at the crosshair, the killing one the kill
// marker instead; a zombie's hit on the player shows the damage indicator on the side it
// came from, and it follows that side as the player turns.
TEST_F(Tactil, HitsShowAMarkerKillsAnotherAndADamageIndicatorPointsAtTheAttacker) {
    empezar();
    const std::string zombi = mas_cercano(tw->world());
    ASSERT_FALSE(zombi.empty());
    // The gates are far from the start: the zombie is brought 8 m in front of the player.
    const Vec3 delante = tw->find("/Player3")->position() + Vec3(0, 0, 8);
    tw->find(zombi)->set_position(Vec3(delante.x, 0, delante.z));
    run("set " + zombi + " Vida.valor 1000");  // whichever template it is, one shot does not kill it
    run("frames 1");
    const auto apuntar = [&] {
        // The view turned onto the zombie's chest (the controller goes on from a turn it did not make).
        SceneObject* z = tw->find(zombi);
        SceneObject* jugador = tw->find("/Player3");
        SceneObject* cam = tw->find(kCamara);
        const Vec3 d = z->position() + Vec3(0, 1.2f, 0) - cam->position();
        jugador->set_rotation(quat_from_euler(Vec3(0, std::atan2(d.x, d.z) * 57.29578f, 0)));
        const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
        cam->set_local_rotation(quat_from_euler(Vec3(-std::atan2(d.y, horizontal) * 57.29578f, 0, 0)));
    };
    const Vec2 boton = en("/HUD/Disparar");
    const float salud = std::stof(run("get " + zombi + " Vida.valor"));
    apuntar();
    dedo("down", 5, boton);
    dedo("up", 5, boton);
    run("frames 1");
    ASSERT_LT(std::stof(run("get " + zombi + " Vida.valor")), salud);
    EXPECT_EQ(run("active /Visor/MarcaImpacto"), "true");
    EXPECT_EQ(run("active /Visor/MarcaMuerte"), "false");
    run("wait 0.3");
    EXPECT_EQ(run("active /Visor/MarcaImpacto"), "false");

    run("set " + zombi + " Vida.valor 5");
    apuntar();
    dedo("down", 5, boton);
    dedo("up", 5, boton);
    run("frames 1");
    ASSERT_EQ(run("get " + zombi + " Vida.valor"), "0");
    EXPECT_EQ(run("active /Visor/MarcaMuerte"), "true");
    EXPECT_EQ(run("active /Visor/MarcaImpacto"), "false");
    run("wait 0.6");
    EXPECT_EQ(run("active /Visor/MarcaMuerte"), "false");

    // Another zombie hits the player; the arc shows its side, and moves as he turns right.
    std::string otro;
    for (SceneObject* z : tw->world().find_all_with_tag("Enemigo"))
        if (z->path() != zombi && z->get_component<Vida>() && !z->get_component<Vida>()->padreRef)
            otro = z->path();
    ASSERT_FALSE(otro.empty());
    run("call " + otro + " LogicaEnemigos.Atacar");
    run("frames 1");
    ASSERT_EQ(run("active /Visor/Danio"), "true");
    const auto sector_esperado = [&] {
        SceneObject* j = tw->find("/Player3");
        const Vec3 d = tw->find(otro)->position() - j->position();
        const float a = std::atan2(glm::dot(d, j->right()), glm::dot(d, j->forward())) * 57.29578f;
        return (static_cast<int>(std::lround(a / 45)) % 8 + 8) % 8;
    };
    const auto textura = [&] { return tw->get<Image>("/Visor/Danio")->texture; };
    const int antes = sector_esperado();
    EXPECT_EQ(textura(), "ui/hud/danio_" + std::to_string(antes) + ".png");
    run("mouse move 450 0");  // a quarter turn right: the hit now comes from further left
    run("frames 1");
    EXPECT_EQ(textura(), "ui/hud/danio_" + std::to_string((antes + 6) % 8) + ".png");
    run("wait 1.3");
    EXPECT_EQ(run("active /Visor/Danio"), "false");
}

// An empty magazine cannot be missed: the readout turns red as the magazine runs low and
// deeper red when it is empty, and the reload button pulses while it is empty with rounds
// in reserve; no pulse during the reload, none with an empty reserve.
TEST_F(Tactil, AnEmptyMagazineTurnsTheReadoutRedAndPulsesTheReloadButton) {
    empezar();
    const Text* lectura = tw->get<Text>("/HUD/Balas/Texto");
    const Image* aviso = tw->get<Image>("/HUD/Recargar/Aviso");
    ASSERT_TRUE(lectura && aviso);
    const Color blanco = lectura->color;
    const auto alfas = [&](int frames) {
        float lo = 1, hi = 0;
        for (int i = 0; i < frames; ++i) {
            run("frames 1");
            lo = std::min(lo, aviso->color.a);
            hi = std::max(hi, aviso->color.a);
        }
        return std::pair(lo, hi);
    };
    EXPECT_EQ(alfas(5).second, 0);

    const Vec2 boton = en("/HUD/Disparar");
    dedo("down", 5, boton);
    while (cargador("arms@bpPistol") > 3) run("frames 1");
    run("frames 1");
    const Color bajo = lectura->color;
    EXPECT_NE(bajo, blanco);
    EXPECT_GT(bajo.r, 0.9f);
    EXPECT_LT(bajo.g, 0.6f);
    EXPECT_EQ(alfas(3).second, 0);  // low is not empty: no pulse yet
    while (cargador("arms@bpPistol") > 0) run("frames 1");
    run("frames 20");  // the held button clicks dry: the magazine is not refilled by itself
    dedo("up", 5, boton);
    EXPECT_EQ(cargador("arms@bpPistol"), 0);
    EXPECT_EQ(run("get /HUD/Balas/Texto Text.text"), "0/120");
    EXPECT_LT(lectura->color.g, bajo.g);  // deeper red
    const auto [lo, hi] = alfas(20);      // two beats a second at 30 frames
    EXPECT_LT(lo, 0.4f);
    EXPECT_GT(hi, 0.8f);

    run("click /HUD/Recargar");
    EXPECT_EQ(alfas(10).second, 0);  // reloading
    run("frames 75");
    EXPECT_EQ(cargador("arms@bpPistol"), 12);
    EXPECT_EQ(lectura->color, blanco);
    EXPECT_EQ(alfas(10).second, 0);

    run("set " + kArmas + "arms@bpPistol LogicaArma.balasRestantes 0");
    run("set " + kArmas + "arms@bpPistol LogicaArma.balasEnCartucho 0");
    EXPECT_EQ(alfas(20).second, 0);  // nothing to reload with
    EXPECT_LT(lectura->color.g, bajo.g);
}

// `transform PATH`: world position and Euler angles (pitch yaw roll, degrees, each in
// (-180, 180]), as a script reads where the player walked and looked.
TEST_F(Tactil, TransformPrintsWhereAnObjectIsAndWhereItLooks) {
    empezar();
    const Pose inicio = pose("/Player3");
    const Vec3 p = tw->find("/Player3")->position();
    EXPECT_NEAR(inicio.position.x, p.x, 1e-4f);
    EXPECT_NEAR(inicio.position.y, p.y, 1e-4f);
    EXPECT_NEAR(inicio.position.z, p.z, 1e-4f);
    run("key w down");
    run("frames 30");
    run("key w up");
    run("frames 1");
    const Pose andado = pose("/Player3");
    EXPECT_GT(glm::distance(andado.position, inicio.position), 2.0f);
    run("mouse move 1200 0");  // 240 degrees to the right: -120 as the console writes it
    run("frames 1");
    const Pose girado = pose("/Player3");
    EXPECT_NEAR(delta_angle(andado.yaw, girado.yaw), -120, 0.05f);
    EXPECT_GT(girado.yaw, -180);
    EXPECT_LE(girado.yaw, 180);
    const float pitch = vista().pitch;
    run("mouse move 0 100");  // up: a negative pitch
    run("frames 1");
    EXPECT_NEAR(vista().pitch - pitch, -20, 0.05f);
    EXPECT_NEAR(vista().roll, 0, 1e-4f);

    EXPECT_FALSE(console->execute("transform").ok);
    EXPECT_EQ(console->execute("transform /Nadie").text, "error: no object at '/Nadie'");
}

}  // namespace
}  // namespace horda::test
