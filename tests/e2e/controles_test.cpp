// The input settings played in level 1 through the real input path: gyro aim from the
// console's sensor readings, aim assist on the gamepad's stick (SDL events) and the touch
// look, rebinding keys and gamepad buttons on the CONTROLS page with SDL key and controller
// events, and the vibration asked for on hits, blasts and kills.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/combat/LogicaArma.h"
#include "game/combat/Vida.h"
#include "game/controls/AsistenciaMira.h"
#include "game/controls/Vibracion.h"
#include "game/settings/AlmacenAjustes.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "tests/e2e/AjustesPorConsola.h"

namespace horda::test {
namespace {

const std::string kPistola = kCamara + "/Balanceo/Armas/arms@bpPistol";
const std::string kControles = kPausaAjustes + "/Marco/Controles";

class EnElNivel : public AjustesPorConsola {
protected:
    void SetUp() override {
        run("load Nivel1");
        run("frames 30");
        // Only the zombies a test places: the first wave goes, the next is due after the test.
        for (SceneObject* z : tw->world().find_all_with_tag("Enemigo"))
            if (!z->parent()) z->set_active(false);
    }
    InputSystem& entrada() { return *tw->world().system<InputSystem>(); }
    void sdl(SDL_Event e) { entrada().handle_sdl_event(tw->world(), e); }
    void tecla(SDL_Keycode k, bool abajo) {
        SDL_Event e{};
        e.type = abajo ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        sdl(e);
        run("frames 1");
    }
    void boton_mando(SDL_GameControllerButton b, bool abajo) {
        SDL_Event e{};
        e.type = abajo ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(b);
        sdl(e);
        run("frames 1");
    }
    // The right stick held at `v` (x right, y up, -1..1), as SDL reports it.
    void palanca(Vec2 v) {
        for (const auto& [eje, valor] :
             {std::pair{SDL_CONTROLLER_AXIS_RIGHTX, v.x}, std::pair{SDL_CONTROLLER_AXIS_RIGHTY, -v.y}}) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = Uint8(eje);
            e.caxis.value = Sint16(std::lround(valor * 32767));
            sdl(e);
        }
    }
    const Ajustes& ajustes() { return AlmacenAjustes::of(tw->world()).ajustes(); }
    int cargador() { return std::stoi(run("get " + kPistola + " LogicaArma.balasEnCartucho")); }

    // A zombie standing `distancia` m away, `grados` to the right of the view; it stays put.
    SceneObject* zombi_delante(float grados, float distancia) {
        SceneObject* cam = tw->find(kCamara);
        Vec3 f = cam->forward();
        f.y = 0;
        f = glm::normalize(quat_from_euler(Vec3(0, grados, 0)) * glm::normalize(f));
        const Vec3 donde = cam->position() + f * distancia;
        SceneObject* z = tw->world().instantiate(tw->world().prefabs().get("Zombie1"),
                                                 Vec3(donde.x, 0, donde.z), quat_from_euler(Vec3(0, 180, 0)));
        z->get_component<Vida>()->valor = 1e6f;
        z->get_component<NavAgent>()->set_enabled(false);
        return z;
    }
    // A solid wall across the view, `distancia` m ahead.
    void muro_delante(float distancia) {
        SceneObject* cam = tw->find(kCamara);
        SceneObject* muro = tw->world().create_object("MuroDePrueba");
        muro->set_position(cam->position() + cam->forward() * distancia);
        muro->set_rotation(tw->find("/Player3")->rotation());
        muro->add_component<BoxCollider>()->size = Vec3(6, 4, 0.3f);
    }
};

// ---------------------------------------------------------------- gyro aim

// Without a gyroscope GYRO AIM says so and takes no taps. Once one reports (the console's
// readings), it turns on; then the view turns as far as the device does, times its own X
// and Y speeds; invert Y flips its pitch and aiming runs it at the aiming speed.
TEST_F(EnElNivel, GyroAimTurnsTheViewAsTheDeviceTurns) {
    const std::string interruptor = kPausaAjustes + "/Marco/Ayuda/Giroscopio/giroscopio/Boton";
    en_pausa([&] {
        pagina(kPausaAjustes, "Ayuda");
        EXPECT_EQ(run("text " + interruptor + "/Texto"), "NO GYRO");
        EXPECT_FALSE(console->execute("click " + interruptor).ok) << "the switch takes no taps";
        run("frames 1");
        EXPECT_FALSE(ajustes().giroscopio);
    });
    run("gyro gamepad 0 0 0");
    en_pausa([&] {
        pagina(kPausaAjustes, "Ayuda");
        EXPECT_EQ(run("text " + interruptor + "/Texto"), "OFF");
        run("click " + interruptor);
        run("frames 1");
        EXPECT_EQ(run("text " + interruptor + "/Texto"), "ON");
    });
    // One radian a second for one second: about 57 degrees.
    const auto giro = [&](const std::string& lectura) {
        const Vec2 antes = vista();
        run("gyro " + lectura);
        run("wait 1");
        run("gyro gamepad 0 0 0");
        run("frames 1");
        const Vec2 despues = vista();
        return Vec2(delta_angle(antes.x, despues.x), despues.y - antes.y);
    };
    const float radian = glm::degrees(1.0f);
    EXPECT_NEAR(giro("gamepad 0 -1 0").x, radian, 3.0f);           // turned right
    EXPECT_NEAR(giro("gamepad 0.5 0 0").y, -0.5f * radian, 2.0f);  // tilted up: looks up
    EXPECT_NEAR(giro("phone -1 0 0").x, radian, 3.0f);             // a phone held sideways, turned right

    en_pausa([&] {
        pagina(kPausaAjustes, "Mirar");
        pulsar(kPausaAjustes, "Mirar/Giro/giro_x", +1, 10);  // 2.0x
        run("click " + kPausaAjustes + "/Marco/Mirar/InvertirY/invertir_y/Boton");
        run("frames 1");
    });
    EXPECT_NEAR(giro("gamepad 0 -0.5 0").x, radian, 3.0f);
    EXPECT_NEAR(giro("gamepad 0.5 0 0").y, 0.5f * radian, 2.0f);

    en_pausa([&] { pulsar(kPausaAjustes, "Mirar/Apuntando/apuntando", -1, 5); });  // 0.5x
    run("click /HUD/Apuntar");
    run("frames 2");
    EXPECT_NEAR(giro("gamepad 0 -0.5 0").x, 0.5f * radian, 2.0f);
}

TEST_F(EnElNivel, BadGyroReadingsAreRefusedByTheConsole) {
    for (const char* mal :
         {"gyro", "gyro pad 0 0 0", "gyro phone 0 nan 0", "gyro phone 0 0", "gyro phone 1 inf 0"})
        EXPECT_FALSE(console->execute(mal).ok) << mal;
    EXPECT_FALSE(entrada().gyro_available()) << "a refused reading is no gyroscope";
}

// ---------------------------------------------------------------- aim assist

// The same stick movement sweeps the view over a zombie and over empty space: across the
// zombie it turns less, and the mouse turns alike in both. Off, the stick turns alike too.
TEST_F(EnElNivel, AimAssistSlowsTheStickAcrossAZombieButNeverTheMouse) {
    // 16 frames of `mover`, then the stick let go and the view turned back where it began.
    const auto barrido = [&](auto mover) {
        const Vec2 antes = vista();
        for (int i = 0; i < 16; ++i) {
            mover();
            run("frames 1");
        }
        palanca({0, 0});
        run("frames 1");
        const Vec2 despues = vista();
        tw->find("/Player3")->set_rotation(quat_from_euler(Vec3(0, antes.x, 0)));
        run("frames 1");
        return delta_angle(antes.x, despues.x);
    };
    const auto con_palanca = [&] { palanca({0.4f, 0}); };
    const auto con_raton = [&] { run("mouse move 5 0"); };

    const float vacio = barrido(con_palanca);
    const float raton_vacio = barrido(con_raton);
    ASSERT_GT(vacio, 10.0f);

    SceneObject* z = zombi_delante(8, 10);
    run("frames 1");
    const float cruzando = barrido(con_palanca);
    EXPECT_LT(cruzando, 0.9f * vacio) << "across a zombie the stick turns slower";
    EXPECT_NEAR(barrido(con_raton), raton_vacio, 0.05f) << "the mouse is never assisted";

    en_pausa([&] {
        pagina(kPausaAjustes, "Ayuda");
        run("click " + kPausaAjustes + "/Marco/Ayuda/AsistenciaMando/asistencia_mando/Boton");
        run("frames 1");
    });
    EXPECT_NEAR(barrido(con_palanca), vacio, 0.3f) << "gamepad assist off";
    z->set_active(false);
}

// A zombie beside the crosshair pulls the view toward it while the stick moves, never faster
// than the assist's pull; behind a wall it pulls not; at rest nothing moves.
TEST_F(EnElNivel, AimAssistPullsGentlyAndNotThroughWalls) {
    const float tiron = tw->get<AsistenciaMira>("/Player3")->tiron;
    zombi_delante(4, 12);
    run("frames 1");
    const auto giro_de_lado = [&](int cuadros) {
        const float antes = vista().x;
        palanca({0, 0.21f});  // a little up only: any turn sideways is the pull's
        run("frames " + std::to_string(cuadros));
        palanca({0, 0});
        run("frames 1");
        return delta_angle(antes, vista().x);
    };
    const float quieto = vista().x;
    run("frames 10");
    EXPECT_NEAR(vista().x, quieto, 1e-3f) << "no pull at rest";

    const float segundos = 15 * tw->dt();
    const float tirado = giro_de_lado(15);
    EXPECT_GT(tirado, 0.3f * tiron * segundos) << "pulled toward the zombie on the right";
    EXPECT_LE(tirado, tiron * (segundos + 2 * tw->dt()) + 0.01f) << "bounded by the pull's speed";

    muro_delante(5);
    run("frames 2");
    EXPECT_EQ(tw->get<AsistenciaMira>("/Player3")->objetivo(), nullptr);
    EXPECT_NEAR(giro_de_lado(15), 0, 1e-3f) << "a wall hides the zombie";
}

// In a horde the zombie nearest the centre may stand behind another: the one in front, in
// the line of sight, is the target; the hidden one never is, and once the one in front is
// gone the one behind it is.
TEST_F(EnElNivel, AimAssistTakesTheZombieInFrontOfTheLine) {
    SceneObject* detras = zombi_delante(0, 14);
    SceneObject* delante = zombi_delante(1, 7);
    SceneObject* aparte = zombi_delante(-5, 10);  // in the cone, in sight, farther off centre
    run("frames 2");
    auto* asistencia = tw->get<AsistenciaMira>("/Player3");
    EXPECT_EQ(asistencia->objetivo(), delante) << (asistencia->objetivo() == detras   ? "detras"
                                                   : asistencia->objetivo() == aparte ? "aparte"
                                                                                      : "?");
    delante->set_active(false);
    run("frames 2");
    EXPECT_EQ(asistencia->objetivo(), detras);
    detras->set_active(false);
    run("frames 2");
    EXPECT_EQ(asistencia->objetivo(), aparte);

    // Close in front its aim point lies below the cone, yet it fills the centre of the view:
    // it is the one seen there, not the one to the side.
    SceneObject* encima = zombi_delante(0, 2.5f);
    SceneObject* tapado = zombi_delante(0, 14);
    run("frames 2");
    EXPECT_EQ(asistencia->objetivo(), encima);
    encima->get_component<Vida>()->valor = 0;
    run("frames 1");
    EXPECT_NE(asistencia->objetivo(), encima) << "a dead zombie is no target";
    for (SceneObject* z : {encima, tapado, aparte}) z->set_active(false);
}

// The assist follows zombies as they come and go mid-fight: one whose logic is switched
// off, or whose object is put away, is no target until it is back; one destroyed is gone
// for good, and the next one in sight is taken.
TEST_F(EnElNivel, AimAssistFollowsZombiesSwitchedOffBackAndDestroyed) {
    auto* asistencia = tw->get<AsistenciaMira>("/Player3");
    SceneObject* z = zombi_delante(0, 8);
    SceneObject* otro = zombi_delante(-4, 10);
    run("frames 2");
    ASSERT_EQ(asistencia->objetivo(), z);
    auto* logica = z->get_component<LogicaEnemigos>();
    const struct {
        const char* paso;
        std::function<void()> hacer;
        SceneObject* espera;
    } pasos[] = {
        {"logic off", [&] { logica->set_enabled(false); }, otro},
        {"logic back", [&] { logica->set_enabled(true); }, z},
        {"put away", [&] { z->set_active(false); }, otro},
        {"back again", [&] { z->set_active(true); }, z},
        {"destroyed", [&] { tw->world().destroy(z); }, otro},
        {"the last one put away", [&] { otro->set_active(false); }, nullptr},
    };
    for (const auto& p : pasos) {
        p.hacer();
        run("frames 2");
        EXPECT_EQ(asistencia->objetivo(), p.espera) << p.paso;
    }
}

// The touch look too: the same drag turns less across a zombie than across empty space.
TEST_F(EnElNivel, AimAssistSlowsTheTouchLookAcrossAZombie) {
    const auto arrastre = [&] {
        const Vec2 p(0.7f * tw->world().app().screen_width, 0.3f * tw->world().app().screen_height);
        const float antes = vista().x;
        run("touch down 1 " + xy(p));
        run("frames 1");
        for (int i = 1; i <= 16; ++i) {
            run("touch move 1 " + xy(p + Vec2(8.0f * i, 0)));
            run("frames 1");
        }
        run("touch up 1 " + xy(p + Vec2(8.0f * 16, 0)));
        run("frames 1");
        const float giro = delta_angle(antes, vista().x);
        tw->find("/Player3")->set_rotation(quat_from_euler(Vec3(0, antes, 0)));
        run("frames 1");
        return giro;
    };
    const float vacio = arrastre();
    ASSERT_GT(vacio, 4.0f);
    zombi_delante(0.5f * vacio, 10);
    run("frames 1");
    EXPECT_LT(arrastre(), 0.9f * vacio);
}

// ---------------------------------------------------------------- rebinding

class Reasignar : public EnElNivel {
protected:
    // On the CONTROLS page: tap an action's key ("Tecla") or gamepad ("Mando") slot, then
    // `pulsar` presses the new control.
    template <class F>
    std::string reasignar(int fila, const std::string& ranura, F pulsar) {
        run("click " + kControles + "/Fila" + std::to_string(fila) + "/" + ranura);
        run("frames 1");
        pulsar();
        return run("text " + kControles + "/Mensaje");
    }
    std::string ranura(int fila, const std::string& cual) {
        return run("text " + kControles + "/Fila" + std::to_string(fila) + "/" + cual + "/Texto");
    }
    void a_los_controles() { pagina(kPausaAjustes, "Controles"); }
    // Empties two rounds of the pistol's magazine with the FIRE button.
    void gastar() {
        const Vec2 boton(tw->find("/HUD/Disparar")->position());
        for (int i = 0; i < 2; ++i) {
            run("touch down 5 " + xy(boton));
            run("frames 1");
            run("touch up 5 " + xy(boton));
            run("wait 0.6");
        }
    }
};

// RELOAD moves from R to T through a real key press on the page; in play T reloads and R
// does nothing; a key another action holds is swapped with it; the arrows are refused;
// walking keys move the walk; the bindings are in ajustes.json and come back after a
// restart; RESET ALL restores them. Escape (in the menu) or the same slot tapped again
// stops waiting.
TEST_F(Reasignar, AKeyPressedOnTheControlsPageRebindsTheAction) {
    en_pausa([&] {
        a_los_controles();
        EXPECT_EQ(run("text " + kControles + "/Fila2/Etiqueta"), "RELOAD");
        EXPECT_EQ(ranura(2, "Tecla"), "R");
        EXPECT_EQ(
            reasignar(2, "Tecla", [&] { run("click " + kControles + "/Fila2/Tecla"), run("frames 1"); }), "");
        EXPECT_EQ(ranura(2, "Tecla"), "R") << "tapped again: no longer waiting";
        EXPECT_EQ(reasignar(2, "Tecla",
                            [&] {
                                tecla(SDLK_t, true);
                                tecla(SDLK_t, false);
                            }),
                  "T IS RELOAD");
        EXPECT_EQ(ranura(2, "Tecla"), "T");
    });
    const int lleno = cargador();
    gastar();
    ASSERT_EQ(cargador(), lleno - 2);
    tecla(SDLK_r, true);
    tecla(SDLK_r, false);
    run("wait 3");
    EXPECT_EQ(cargador(), lleno - 2) << "R no longer reloads";
    tecla(SDLK_t, true);
    tecla(SDLK_t, false);
    run("wait 3");
    EXPECT_EQ(cargador(), lleno);

    en_pausa([&] {
        a_los_controles();
        EXPECT_EQ(reasignar(2, "Tecla",
                            [&] {
                                tecla(SDLK_UP, true);
                                tecla(SDLK_UP, false);
                            }),
                  "UP: THE ARROWS ALWAYS WALK");
        run("click " + kControles + "/Siguiente");  // PREV WEAPON, FLASHLIGHT, OPEN DOOR, PAUSE
        run("frames 1");
        EXPECT_EQ(run("text " + kControles + "/Fila1/Etiqueta"), "FLASHLIGHT");
        EXPECT_EQ(reasignar(1, "Tecla",
                            [&] {
                                tecla(SDLK_t, true);
                                tecla(SDLK_t, false);
                            }),
                  "T IS FLASHLIGHT, RELOAD IS F");
        run("click " + kControles + "/Siguiente");  // FORWARD, BACK, LEFT, RIGHT
        run("frames 1");
        EXPECT_EQ(run("text " + kControles + "/Fila0/Etiqueta"), "FORWARD");
        EXPECT_EQ(ranura(0, "Mando"), "LEFT STICK");
        EXPECT_FALSE(console->execute("click " + kControles + "/Fila0/Mando").ok) << "walking has no button";
        EXPECT_EQ(reasignar(0, "Tecla",
                            [&] {
                                tecla(SDLK_i, true);
                                tecla(SDLK_i, false);
                            }),
                  "I IS FORWARD");
    });
    run("key i down");
    run("frames 2");
    EXPECT_EQ(entrada().input().axis_raw("Vertical"), 1) << "I walks forward";
    run("key i up");
    run("key w down");
    run("frames 2");
    EXPECT_EQ(entrada().input().axis_raw("Vertical"), 0) << "W no longer does";
    run("key w up");
    run("key up down");
    run("frames 2");
    EXPECT_EQ(entrada().input().axis_raw("Vertical"), 1) << "the arrow still does";
    run("key up up");
    run("frames 1");

    new_run();
    run("load Nivel1");
    run("frames 2");
    EXPECT_EQ(ajustes().controles.teclas[Controles::indice("recargar")], "f");
    EXPECT_EQ(ajustes().controles.teclas[Controles::indice("linterna")], "t");
    en_pausa([&] {
        a_los_controles();
        run("click " + kControles + "/Restablecer");
        run("frames 1");
        EXPECT_EQ(ranura(2, "Tecla"), "R");
    });
    EXPECT_EQ(ajustes().controles, Controles());

    run("load MainMenu");
    run("click /UI/Principal/Ajustes");
    run("frames 1");
    pagina(kMenuAjustes, "Controles");
    run("click " + kMenuAjustes + "/Marco/Controles/Fila2/Tecla");
    run("frames 1");
    tecla(SDLK_ESCAPE, true);
    tecla(SDLK_ESCAPE, false);
    EXPECT_EQ(run("text " + kMenuAjustes + "/Marco/Controles/Fila2/Tecla/Texto"), "R")
        << "Escape stops waiting";
    EXPECT_EQ(run("text " + kMenuAjustes + "/Marco/Controles/Mensaje"), "");
    EXPECT_EQ(tw->errors(), "");
}

// FIRE's gamepad button moves from the right trigger to A through a real controller event;
// in play A fires, as the trigger did before.
TEST_F(Reasignar, AGamepadButtonPressedOnThePageRebindsTheAction) {
    const int lleno = cargador();
    SDL_Event gatillo{};
    gatillo.type = SDL_CONTROLLERAXISMOTION;
    gatillo.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    gatillo.caxis.value = 30000;
    sdl(gatillo);
    run("frames 2");
    gatillo.caxis.value = 0;
    sdl(gatillo);
    run("wait 0.6");
    ASSERT_EQ(cargador(), lleno - 1) << "the right trigger fires by default";

    en_pausa([&] {
        a_los_controles();
        EXPECT_EQ(ranura(0, "Mando"), "PAD RT");
        EXPECT_EQ(reasignar(0, "Mando",
                            [&] {
                                tecla(SDLK_q, true);  // a key is not a gamepad button: still waiting
                                tecla(SDLK_q, false);
                                boton_mando(SDL_CONTROLLER_BUTTON_A, true);
                                boton_mando(SDL_CONTROLLER_BUTTON_A, false);
                            }),
                  "PAD A IS FIRE");
    });
    boton_mando(SDL_CONTROLLER_BUTTON_A, true);
    boton_mando(SDL_CONTROLLER_BUTTON_A, false);
    run("wait 0.6");
    EXPECT_EQ(cargador(), lleno - 2);
}

// ---------------------------------------------------------------- vibration

class VibracionEnElNivel : public EnElNivel {
protected:
    std::vector<InputSystem::RumbleRequest> pedidos() {
        auto r = entrada().rumble_requests();
        entrada().clear_rumble_requests();
        return r;
    }
};

// A hit rumbles harder the more it took, a kill ticks, a blast rumbles the nearer the
// stronger and not at all far away; with VIBRATION off on the CONTROLS page, nothing does.
TEST_F(VibracionEnElNivel, HitsKillsAndBlastsNearbyRumbleUnlessSwitchedOff) {
    pedidos();
    run("call /Player3 Vida.RecibirDanio 10");
    run("frames 1");
    run("call /Player3 Vida.RecibirDanio 40");
    run("frames 1");
    auto p = pedidos();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_GT(p[1].strength, p[0].strength) << "a harder hit rumbles harder";
    EXPECT_GE(p[0].strength, Vibracion::kGolpeMinimo);
    EXPECT_LE(p[1].strength, 1.0f);
    for (const auto& r : p) EXPECT_FLOAT_EQ(r.seconds, Vibracion::kGolpeSegundos);

    SceneObject* z = zombi_delante(0, 6);
    run("frames 1");
    z->get_component<Vida>()->valor = 0;
    run("frames 2");
    p = pedidos();
    ASSERT_EQ(p.size(), 1u) << "the kill";
    EXPECT_LT(p[0].strength, 0.5f);
    EXPECT_LT(p[0].seconds, 0.2f);

    // Explosions at 3 m and 9 m go off together; one 60 m away is not felt.
    const Vec3 jugador = tw->find("/Player3")->position();
    for (float d : {3.0f, 9.0f, 60.0f})
        tw->world().instantiate(tw->world().prefabs().get("Explosion"), jugador + Vec3(d, 0, 0),
                                quat_identity());
    run("wait 2.2");
    p = pedidos();
    std::erase_if(
        p, [](const auto& r) { return r.seconds != Vibracion::kExplosionSegundos; });  // not the blast's hurt
    ASSERT_EQ(p.size(), 2u);
    std::sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.strength > b.strength; });
    EXPECT_GT(p[0].strength, 0.7f) << "3 m away";
    EXPECT_LT(p[1].strength, p[0].strength) << "9 m away";

    en_pausa([&] {
        pagina(kPausaAjustes, "Controles");
        EXPECT_EQ(run("text " + kControles + "/Vibracion/vibracion/Boton/Texto"), "ON");
        run("click " + kControles + "/Vibracion/vibracion/Boton");
        run("frames 1");
        EXPECT_EQ(run("text " + kControles + "/Vibracion/vibracion/Boton/Texto"), "OFF");
    });
    pedidos();
    run("call /Player3 Vida.RecibirDanio 10");
    tw->world().instantiate(tw->world().prefabs().get("Explosion"), jugador + Vec3(2, 0, 0), quat_identity());
    run("wait 2.2");
    EXPECT_TRUE(pedidos().empty());
}

}  // namespace
}  // namespace horda::test
