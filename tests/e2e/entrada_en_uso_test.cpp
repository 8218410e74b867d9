// Level 1 played by one input after another, as a player picks up the phone, a keyboard or
// a gamepad: the touch controls (and their hit areas) show only while a finger plays, the
// readouts always, and the first-play panel names the controls of the input in use as the
// player has them bound.
#include <string>
#include <vector>

#include "game/settings/AlmacenAjustes.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

class EntradaEnUso : public JuegoPorConsola {
protected:
    void SetUp() override {
        run("load Nivel1");
        run("frames 2");
    }
    UiSystem& ui() { return *tw->world().system<UiSystem>(); }
    Vec2 centro(const std::string& path) {
        return tw->find(path)->get_component<RectTransform>()->world_rect().center();
    }
    // Drawn this frame: a command of the draw list covers exactly the object's rectangle.
    bool dibujado(const std::string& path) {
        const DrawRect r =
            tw->find(path)->get_component<RectTransform>()->screen_rect(tw->world().app().screen_height);
        for (const DrawCommand2D& c : ui().draw_list().commands())
            if (std::abs(c.rect.x - r.x) < 0.5f && std::abs(c.rect.y - r.y) < 0.5f &&
                std::abs(c.rect.w - r.w) < 0.5f && std::abs(c.rect.h - r.h) < 0.5f)
                return true;
        return false;
    }
    // A press there reaches the object.
    bool lo_toca(const std::string& path) { return ui().pointer_target(centro(path)) == tw->find(path); }
    std::string instrucciones() { return run("get /HUD/Instrucciones/Texto Text.text"); }
};

const char* const kTactiles[] = {"/HUD/Stick", "/HUD/Disparar", "/HUD/Apuntar", "/HUD/Recargar",
                                 "/HUD/CambiarArma"};
const char* const kLecturas[] = {"/HUD/Vida", "/HUD/Tiempo", "/HUD/Puntos", "/HUD/Balas", "/HUD/BotonPausa"};

const std::string kTextoTactil = "LEFT THUMB: WALK\nRIGHT THUMB: LOOK\nBUTTONS: FIRE, AIM, RELOAD";
const std::string kTextoTeclado =
    "WASD: WALK   MOUSE: LOOK\nLEFT CLICK: FIRE\nRIGHT CLICK: AIM\nR: RELOAD   ESC: PAUSE";
const std::string kTextoMando =
    "LEFT STICK: WALK\nRIGHT STICK: LOOK\nRT: FIRE   LT: AIM\nX: RELOAD   START: PAUSE";

TEST_F(EntradaEnUso, TheTouchControlsShowOnlyWhileAFingerPlays) {
    const Vec2 vista(0.7f * tw->world().app().screen_width, 0.55f * tw->world().app().screen_height);
    const std::string dedo = std::to_string(vista.x) + " " + std::to_string(vista.y);
    struct Paso {
        const char* que;
        std::vector<std::string> comandos;
        bool tactiles;
        std::string texto;
    };
    const std::vector<Paso> pasos = {
        {"at the start (a phone)", {}, true, kTextoTactil},
        {"a tap on the view", {"touch down 0 " + dedo, "frames 1", "touch up 0 " + dedo}, true, kTextoTactil},
        {"a key", {"key w down", "frames 1", "key w up"}, false, kTextoTeclado},
        {"a touch again", {"touch down 0 " + dedo, "frames 1", "touch up 0 " + dedo}, true, kTextoTactil},
        {"a gamepad button", {"pad dpdown down", "frames 1", "pad dpdown up"}, false, kTextoMando},
        {"the mouse moved", {"mouse move 30 0"}, false, kTextoTeclado},
        {"a finger on the FIRE button",
         {"touch down 1 FIRE", "frames 1", "touch up 1 FIRE"},
         true,
         kTextoTactil},
        {"the gamepad's stick past half way", {"pad axis lefty 0.6"}, false, kTextoMando},
        {"a touch", {"touch down 0 " + dedo, "frames 1", "touch up 0 " + dedo}, true, kTextoTactil},
        {"the stick resting a little off centre", {"pad axis lefty 0.3"}, true, kTextoTactil},
    };
    const Vec2 fuego = centro("/HUD/Disparar");
    const std::string en_fuego = std::to_string(fuego.x) + " " + std::to_string(fuego.y);
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.que);
        for (std::string c : p.comandos) {
            if (const auto at = c.find("FIRE"); at != std::string::npos) c.replace(at, 4, en_fuego);
            run(c);
        }
        run("frames 1");
        for (const char* t : kTactiles) {
            EXPECT_EQ(dibujado(t), p.tactiles) << t;
            EXPECT_EQ(ui().hidden_by_input(*tw->find(t)), !p.tactiles) << t;
        }
        EXPECT_EQ(lo_toca("/HUD/Disparar"), p.tactiles);
        EXPECT_EQ(lo_toca("/HUD/Recargar"), p.tactiles);
        for (const char* l : kLecturas) EXPECT_TRUE(dibujado(l)) << l;
        EXPECT_EQ(instrucciones(), p.texto);
    }
}

// The first touch after the keys both brings the controls back and presses what it lands
// on; keys still work the hidden buttons.
TEST_F(EntradaEnUso, TheTouchThatBringsTheControlsBackPressesThemAndKeysReachTheHiddenOnes) {
    const std::string pistola = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/arms@bpPistol";
    run("frames 30");  // the pistol is ready
    run("key r down");
    run("frames 1");
    run("key r up");
    run("frames 1");
    ASSERT_TRUE(ui().hidden_by_input(*tw->find("/HUD/Disparar")));
    const std::string antes = run("get " + pistola + " LogicaArma.balasEnCartucho");
    const Vec2 fuego = centro("/HUD/Disparar");
    const std::string en_fuego = std::to_string(fuego.x) + " " + std::to_string(fuego.y);
    run("touch down 0 " + en_fuego);
    run("frames 1");
    run("touch up 0 " + en_fuego);
    run("frames 2");
    EXPECT_FALSE(ui().hidden_by_input(*tw->find("/HUD/Disparar")));
    EXPECT_EQ(std::stoi(run("get " + pistola + " LogicaArma.balasEnCartucho")), std::stoi(antes) - 1)
        << "the tap fired";
}

// A player who bound other controls reads those.
TEST_F(EntradaEnUso, TheFirstPlayPanelNamesTheControlsAsBound) {
    AlmacenAjustes& almacen = AlmacenAjustes::of(tw->world());
    Ajustes a = almacen.ajustes();
    bool aceptado = false;
    a.controles.asignar(Controles::indice("recargar"), Controles::Ranura::Tecla, "t", aceptado);
    ASSERT_TRUE(aceptado);
    a.controles.asignar(Controles::indice("disparar"), Controles::Ranura::Mando, "gamepad rightshoulder",
                        aceptado);
    ASSERT_TRUE(aceptado);
    almacen.cambiar(a);
    run("key w down");
    run("frames 1");
    run("key w up");
    EXPECT_EQ(instrucciones(),
              "WASD: WALK   MOUSE: LOOK\nLEFT CLICK: FIRE\nRIGHT CLICK: AIM\nT: RELOAD   ESC: PAUSE");
    run("pad dpdown down");
    run("frames 1");
    // The fire's old button went to the next weapon's slot, which now has RT.
    EXPECT_EQ(instrucciones(),
              "LEFT STICK: WALK\nRIGHT STICK: LOOK\nRB: FIRE   LT: AIM\nX: RELOAD   START: PAUSE");
}

// At level 1's door: a finger sees the door's button; keys and a gamepad see a prompt
// naming the control they have bound to it, with the button's own label.
TEST_F(EntradaEnUso, AtTheDoorKeysAndGamepadsSeeTheirControlNamed) {
    SceneObject* player = tw->find("/Player3");
    const Vec3 doorway = tw->find("/Casa/Entrada")->position();
    const Vec3 out = tw->find("/Casa/Entrada")->forward();
    player->set_position(doorway + out * 1.6f + Vec3(0, 1, 0));
    run("frames 5");
    ASSERT_EQ(run("active /HUD/AbrirPuerta"), "true");
    const std::string abrir = run("get /HUD/AbrirPuerta/Texto Text.text");
    const std::string aviso = "/HUD/AvisoPuerta/Marco";
    auto aviso_visto = [&] {
        return run("active " + aviso) == "true" && !ui().hidden_by_input(*tw->find(aviso));
    };
    EXPECT_TRUE(dibujado("/HUD/AbrirPuerta"));
    EXPECT_FALSE(aviso_visto()) << "a finger plays: the button, no prompt";

    run("key w down");
    run("frames 1");
    run("key w up");
    run("frames 1");
    EXPECT_FALSE(dibujado("/HUD/AbrirPuerta"));
    EXPECT_TRUE(aviso_visto());
    EXPECT_TRUE(dibujado(aviso));
    EXPECT_EQ(run("get " + aviso + "/Texto Text.text"), "E  " + abrir);

    run("pad dpdown down");
    run("frames 1");
    EXPECT_EQ(run("get " + aviso + "/Texto Text.text"), "Y  " + abrir);

    // Rebound, the prompt follows; opened, it names the button that closes.
    AlmacenAjustes& almacen = AlmacenAjustes::of(tw->world());
    Ajustes a = almacen.ajustes();
    bool aceptado = false;
    a.controles.asignar(Controles::indice("usar"), Controles::Ranura::Mando, "gamepad b", aceptado);
    ASSERT_TRUE(aceptado);
    almacen.cambiar(a);
    run("frames 1");
    EXPECT_EQ(run("get " + aviso + "/Texto Text.text"), "B  " + abrir);
    run("pad b up");
    run("pad dpdown up");
    run("pad b down");
    run("frames 1");
    run("pad b up");
    run("wait 2.5");
    ASSERT_EQ(run("active /HUD/CerrarPuerta"), "true");
    EXPECT_EQ(run("get " + aviso + "/Texto Text.text"), "B  " + run("get /HUD/CerrarPuerta/Texto Text.text"));

    // Away from the door, no prompt.
    player->set_position(doorway + out * 8.0f + Vec3(0, 1, 0));
    run("frames 5");
    EXPECT_FALSE(aviso_visto());
}

}  // namespace
}  // namespace horda::test
