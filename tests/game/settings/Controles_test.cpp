// The player's key and gamepad bindings in the settings file: a bad binding gives that
// action's default with a log line and leaves the others as written; what the store loads
// reaches the input system's actions and walking keys; binding a control another action
// holds swaps the two, a refused one changes nothing.
#include "game/settings/Controles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Files.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

int accion(const char* nombre) { return Controles::indice(nombre); }

TEST(ControlesArchivo, EachBadBindingGivesThatSlotsDefaultAndALogLine) {
    const struct {
        const char* texto;
        const char* por_que;  // in the log line
    } casos[] = {
        {R"({"recargar": {"tecla": "tecla inventada"}})", "NOT A KEY"},
        {R"({"recargar": {"tecla": "gamepad x"}})", "NOT A KEY"},
        {R"({"recargar": {"mando": "r"}})", "NOT A GAMEPAD BUTTON"},
        {R"({"recargar": {"mando": "gamepad pedal"}})", "NOT A GAMEPAD BUTTON"},
        {R"({"recargar": {"tecla": 7}})", "se esperaba un texto"},
        {R"({"recargar": {"tecla": "left"}})", "ARROWS"},
        {R"({"recargar": {"tecla": "F11"}})", "F11"},
        {R"({"adelante": {"mando": "gamepad a"}})", "LEFT STICK"},
        {R"({"recargar": {"boton": "r"}})", "clave desconocida"},
        {R"({"recargar": "r"})", "no es un objeto"},
        {R"({"saltar": {"tecla": "space"}})", "accion desconocida"},
        {R"([1, 2])", "no es un objeto"},
        {R"({"recargar": {"tecla": "r\u0000"}})", "NOT A KEY"},
        {R"({"recargar": {"mando": "gamepad x\u0000y"}})", "NOT A GAMEPAD BUTTON"},
        {R"({"recargar": {"tecla": "\tr"}})", "NOT A KEY"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        std::vector<std::string> avisos;
        EXPECT_EQ(Controles::leer(nlohmann::json::parse(c.texto), avisos), Controles());
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_NE(avisos[0].find(c.por_que), std::string::npos) << avisos[0];
    }
}

// Two actions bound to one control: the first keeps it, the other takes what the first
// had by default, as after the screen's swap (else its own default, else none), with a
// log line; what is written back shares nothing.
TEST(ControlesArchivo, AControlTwoActionsShareIsKeptByTheFirst) {
    const struct {
        const char* texto;
        const char* recargar;
        const char* usar;
        const char* aviso;
    } casos[] = {
        {R"({"recargar": {"tecla": "e"}, "usar": {"tecla": "e"}})", "e", "r",
         "controles \"usar\".tecla = \"e\": ya es de \"recargar\", se usa \"r\""},
        {R"({"usar": {"tecla": "r"}, "recargar": {"tecla": "r"}})", "r", "e",
         "controles \"usar\".tecla = \"r\": ya es de \"recargar\", se usa \"e\""},
        {R"({"recargar": {"tecla": "F"}})", "f", "e",
         "\"linterna\".tecla = \"f\": ya es de \"recargar\", se usa \"r\""},
        {R"({"recargar": {"tecla": "e"}, "usar": {"tecla": "e"}, "linterna": {"tecla": "r"}})", "e", "",
         "\"usar\".tecla = \"e\": ya es de \"recargar\", se usa ninguno"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        std::vector<std::string> avisos;
        const Controles leidos = Controles::leer(nlohmann::json::parse(c.texto), avisos);
        EXPECT_EQ(leidos.teclas[accion("recargar")], c.recargar);
        EXPECT_EQ(leidos.teclas[accion("usar")], c.usar);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_NE(avisos[0].find(c.aviso), std::string::npos) << avisos[0];
        std::vector<std::string> teclas = leidos.teclas;
        std::sort(teclas.begin(), teclas.end());
        teclas.erase(std::remove(teclas.begin(), teclas.end(), ""), teclas.end());
        EXPECT_EQ(std::adjacent_find(teclas.begin(), teclas.end()), teclas.end())
            << "no key serves two actions";
    }
    // A swap the screen wrote shares nothing: no line.
    std::vector<std::string> avisos;
    const Controles cambiados = Controles::leer(
        nlohmann::json::parse(R"({"recargar": {"tecla": "e"}, "usar": {"tecla": "r"}})"), avisos);
    EXPECT_EQ(cambiados.teclas[accion("usar")], "r");
    EXPECT_TRUE(avisos.empty());
}

TEST(ControlesArchivo, GoodBindingsSurviveBesideABadOneAndRoundTrip) {
    std::vector<std::string> avisos;
    const Controles c = Controles::leer(
        nlohmann::json::parse(
            R"({"recargar": {"tecla": "T", "mando": "gamepad b"}, "disparar": {"tecla": "nada"},
                                  "arma_1": {"tecla": "", "mando": "gamepad dpleft"}})"),
        avisos);
    EXPECT_EQ(avisos.size(), 1u);
    EXPECT_EQ(c.teclas[accion("recargar")], "t");
    EXPECT_EQ(c.mandos[accion("recargar")], "gamepad b");
    EXPECT_EQ(c.teclas[accion("disparar")], "mouse left");
    EXPECT_EQ(c.teclas[accion("arma_1")], "") << "an empty slot is allowed";
    EXPECT_EQ(c.mandos[accion("arma_1")], "gamepad dpleft");
    avisos.clear();
    EXPECT_EQ(Controles::leer(c.escribir(), avisos), c);
    EXPECT_TRUE(avisos.empty());
}

TEST(ControlesAsignar, ASwapOrARefusal) {
    const struct {
        const char* que;
        const char* accion;
        Controles::Ranura ranura;
        const char* control;
        bool aceptado;
        const char* mensaje;
        const char* otra;  // an action whose slot (of the same kind) holds `otra_queda` after it
        const char* otra_queda;
    } casos[] = {
        {"a free key", "recargar", Controles::Ranura::Tecla, "t", true, "T IS RELOAD", "linterna", "f"},
        {"a key another holds", "recargar", Controles::Ranura::Tecla, "f", true,
         "F IS RELOAD, FLASHLIGHT IS R", "linterna", "r"},
        {"onto an empty slot", "siguiente_arma", Controles::Ranura::Tecla, "r", true,
         "R IS NEXT WEAPON, RELOAD HAS NONE", "recargar", ""},
        {"a gamepad button another holds", "disparar", Controles::Ranura::Mando, "gamepad x", true,
         "PAD X IS FIRE, RELOAD IS PAD RT", "recargar", "gamepad righttrigger"},
        {"the same again", "recargar", Controles::Ranura::Tecla, "r", false, "", "linterna", "f"},
        {"full screen's key", "recargar", Controles::Ranura::Tecla, "f11", false, "F11: F11 IS FULL SCREEN",
         "recargar", "r"},
        {"a key in a gamepad slot", "recargar", Controles::Ranura::Mando, "r", false,
         "R: NOT A GAMEPAD BUTTON", "recargar", "gamepad x"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Controles k;
        bool aceptado = false;
        EXPECT_EQ(k.asignar(accion(c.accion), c.ranura, c.control, aceptado), c.mensaje);
        EXPECT_EQ(aceptado, c.aceptado);
        if (c.aceptado) {
            EXPECT_EQ(k.control(accion(c.accion), c.ranura), c.control);
        }
        EXPECT_EQ(k.control(accion(c.otra), c.ranura), c.otra_queda);
    }
}

// What the store reads reaches the input: a bad binding is the default (and logged), a
// good one is the action's control, and the walking keys follow FORWARD and the others.
TEST(ControlesArchivo, TheStoreBindsTheInputSystemsActions) {
    TestWorld tw;
    const std::string texto =
        R"({"controles": {"recargar": {"tecla": "sin tecla"}, "linterna": {"tecla": "l"}, "adelante": {"tecla": "i"}}})";
    ASSERT_EQ(Files().write_atomic(tw.data_dir() + "/ajustes.json",
                                   std::vector<unsigned char>(texto.begin(), texto.end())),
              "");
    tw.restart_app();  // the store reads the file when the world is made
    EXPECT_NE(tw.errors().find("recargar"), std::string::npos) << tw.errors();
    InputSystem& input = *tw->system<InputSystem>();
    EXPECT_EQ(input.action_controls("recargar"), std::vector<std::string>({"r", "gamepad x"}));
    EXPECT_EQ(input.action_controls("linterna"), std::vector<std::string>({"l", "gamepad dpup"}));
    input.key("i", true);
    tw.frames(1);
    EXPECT_EQ(input.input().axis_raw("Vertical"), 1);
    input.key("i", false);
    input.key("w", true);
    tw.frames(1);
    EXPECT_EQ(input.input().axis_raw("Vertical"), 0);
}

}  // namespace
}  // namespace horda::test
