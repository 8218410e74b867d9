// The settings file: its reader refuses bad values one by one (defaults and a log line),
// a file that is not a JSON object or is cut short loads as defaults, the writer and reader agree, the
// screen's steps stay in range, and the store writes atomically at the end of a frame and
// reads the file back at the next start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/settings/AlmacenAjustes.h"
#include "platform/core/Files.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

TEST(AjustesArchivo, EachBadValueGivesItsDefaultAndALogLine) {
    struct Caso {
        const char* texto;
        const char* por_que;  // in the log line
    };
    const Caso casos[] = {
        {R"({"toque_x": "rapido"})", "se esperaba un numero"},
        {R"({"toque_x": 50})", "fuera de rango"},
        {R"({"toque_x": -1})", "fuera de rango"},
        {R"({"volumen_musica": 1.5})", "fuera de rango"},
        {R"({"invertir_y": 1})", "se esperaba true o false"},
        {R"({"fps": 45})", "valor no admitido"},
        {R"({"fps": 60.5})", "se esperaba un entero"},
        {R"({"toque_x": null})", "se esperaba un numero"},
        {R"({"otra_cosa": 3})", "desconocido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        std::vector<std::string> avisos;
        const Ajustes a = Ajustes::leer(c.texto, avisos);
        EXPECT_EQ(a, Ajustes{});
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_NE(avisos[0].find(c.por_que), std::string::npos) << avisos[0];
    }
}

TEST(AjustesArchivo, AGoodValueSurvivesBesideABadOne) {
    std::vector<std::string> avisos;
    const Ajustes a =
        Ajustes::leer(R"({"toque_x": 2.5, "toque_y": "x", "invertir_y": true, "fps": 60})", avisos);
    EXPECT_FLOAT_EQ(a.toque_x, 2.5f);
    EXPECT_FLOAT_EQ(a.toque_y, 1.0f);
    EXPECT_TRUE(a.invertir_y);
    EXPECT_EQ(a.fps, 60);
    EXPECT_EQ(avisos.size(), 1u);
}

TEST(AjustesArchivo, AFileThatIsNoJsonObjectLoadsAsDefaults) {
    // A number too large for a double is no JSON the reader takes: the whole file is refused.
    for (const char* texto :
         {"", "{\"toque_x\": 2", "[1, 2]", "3", "\x01\xff garbage", "{\"toque_x\": 1e999}"}) {
        SCOPED_TRACE(texto);
        std::vector<std::string> avisos;
        EXPECT_EQ(Ajustes::leer(texto, avisos), Ajustes{});
        EXPECT_EQ(avisos.size(), 1u);
    }
}

// A file cut short anywhere before its closing brace (a full disk, a copy broken off) is
// refused whole: the defaults, one log line, and the file counted unreadable, so it is kept
// aside before it is replaced.
TEST(AjustesArchivo, EveryCutOfAWrittenFileIsRefusedWhole) {
    Ajustes a;
    a.toque_x = 2.5f;
    a.fps = 60;
    a.zurdo = true;
    a.disposicion_hud.poner("2.2:1 5,0,0,0", "Disparar", {Vec2(0.8f, 0.25f), 1.3f});
    const std::string texto = a.escribir();
    const size_t cierre = texto.rfind('}');
    ASSERT_NE(cierre, std::string::npos);
    for (size_t n = 0; n <= cierre; ++n) {
        SCOPED_TRACE(n);
        std::vector<std::string> avisos;
        bool legible = true;
        EXPECT_EQ(Ajustes::leer(texto.substr(0, n), avisos, &legible), Ajustes{});
        EXPECT_FALSE(legible);
        EXPECT_EQ(avisos.size(), 1u);
    }
    std::vector<std::string> avisos;
    EXPECT_EQ(Ajustes::leer(texto, avisos), a);
    EXPECT_TRUE(avisos.empty());
}

// The gate: a file too large, too deep (70,000 levels under a known key once overflowed
// the stack as the refused value was printed) or holding a huge refused value is refused
// with one short line; nothing of the value is quoted beyond a few dozen bytes.
TEST(AjustesArchivo, HostileFilesAreRefusedWithOneShortLine) {
    const std::string profundo = std::string(70000, '[') + std::string(70000, ']');
    const std::string largo(100000, 'x');
    const struct {
        const char* que;
        std::string texto;
        const char* por_que;
        bool legible;
    } casos[] = {
        {"deep under fps", R"({"fps": )" + profundo + "}", "nested more than 256 levels deep", false},
        {"deep under a control", R"({"controles": {"recargar": {"tecla": )" + profundo + "}}}",
         "nested more than 256 levels deep", false},
        {"larger than the limit", "{" + std::string(Ajustes::kMaxBytes, ' ') + "}", "pasa de 1048576 bytes",
         false},
        {"a long refused value", R"({"fps": ")" + largo + R"("})", "se esperaba un entero", true},
        {"a long unknown key", R"({")" + largo + R"(": 1})", "ajuste desconocido", true},
        {"a long refused key name", R"({"controles": {"recargar": {"tecla": ")" + largo + R"("}}})",
         "NOT A KEY", true},
        {"a long HUD shape", R"({"disposicion_hud": {")" + largo + R"(": 3}})", "no es un objeto", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<std::string> avisos;
        bool legible = !c.legible;
        EXPECT_EQ(Ajustes::leer(c.texto, avisos, &legible), Ajustes{});
        EXPECT_EQ(legible, c.legible);
        ASSERT_EQ(avisos.size(), 1u);
        EXPECT_NE(avisos[0].find(c.por_que), std::string::npos) << avisos[0].substr(0, 400);
        EXPECT_LT(avisos[0].size(), 400u) << avisos[0].substr(0, 400);
    }
}

TEST(AjustesArchivo, WhatIsWrittenReadsBackTheSame) {
    Ajustes a;
    for (int i = 0; i < 20; ++i) a.cambiar("tamano_botones", +1);    // up to the top of its range
    for (int i = 0; i < 20; ++i) a.cambiar("opacidad_botones", -1);  // and to the bottom
    a.volumen_musica = 0.3f;
    a.toque_y = 4.2f;
    a.invertir_y = true;
    a.fps = 60;
    a.primera_partida_vista = true;
    a.calidad = 0;
    a.disposicion_hud.poner("2.2:1 5,0,0,0", "Disparar", {Vec2(0.8123f, 0.25f), 1.3f});
    a.disposicion_hud.poner("1.8:1 0,0,0,0", "Stick", {Vec2(0.1f, 0.2f), 0.7f});
    std::vector<std::string> avisos;
    const Ajustes b = Ajustes::leer(a.escribir(), avisos);
    EXPECT_EQ(b.disposicion_hud, a.disposicion_hud);
    EXPECT_EQ(b.calidad, 0);
    EXPECT_TRUE(avisos.empty());
    EXPECT_NEAR(b.volumen_musica, 0.3f, 1e-4f);
    EXPECT_NEAR(b.toque_y, 4.2f, 1e-4f);
    EXPECT_TRUE(b.invertir_y);
    EXPECT_EQ(b.fps, 60);
    EXPECT_TRUE(b.primera_partida_vista);
    EXPECT_FLOAT_EQ(b.tamano_botones, 1.2f);
    EXPECT_FLOAT_EQ(b.opacidad_botones, 0.3f);
}

// The screen's "-" and "+" land on whole steps and stop at the ends; the frame rate steps
// between 30 and 60 starting from "not chosen" (shown as 30).
TEST(AjustesArchivo, StepsStayInRangeAndOnWholeSteps) {
    Ajustes a;
    for (int i = 0; i < 30; ++i) a.cambiar("volumen_musica", -1);
    EXPECT_FLOAT_EQ(a.volumen_musica, 0);
    EXPECT_EQ(a.mostrar("volumen_musica"), "0%");
    for (int i = 0; i < 3; ++i) a.cambiar("volumen_musica", +1);
    EXPECT_EQ(a.mostrar("volumen_musica"), "30%");
    for (int i = 0; i < 100; ++i) a.cambiar("toque_x", +1);
    EXPECT_FLOAT_EQ(a.toque_x, 5);
    EXPECT_EQ(a.mostrar("toque_x"), "5.0x");

    EXPECT_EQ(a.mostrar("fps"), "30");
    Ajustes b = a;
    b.cambiar("fps", -1);
    EXPECT_EQ(b.fps, 30);
    a.cambiar("fps", +1);
    EXPECT_EQ(a.fps, 60);
    a.cambiar("fps", +1);
    EXPECT_EQ(a.fps, 60);
    a.cambiar("fps", -1);
    EXPECT_EQ(a.fps, 30);

    a.cambiar("invertir_y", -1);
    EXPECT_EQ(a.mostrar("invertir_y"), "ON");

    // Named choices step through all of them, shown by name; MEDIUM until chosen.
    EXPECT_EQ(a.mostrar("calidad"), "MEDIUM");
    for (const char* esperado : {"HIGH", "HIGH"}) {
        a.cambiar("calidad", +1);
        EXPECT_EQ(a.mostrar("calidad"), esperado);
    }
    for (const char* esperado : {"MEDIUM", "LOW", "LOW"}) {
        a.cambiar("calidad", -1);
        EXPECT_EQ(a.mostrar("calidad"), esperado);
    }
    EXPECT_EQ(a.calidad, 0);
    EXPECT_FALSE(a.cambiar("no_existe", 1));
}

class AlmacenAjustesTest : public ::testing::Test {
protected:
    std::string ruta() { return tw->data_dir() + "/ajustes.json"; }
    std::string datos() { return tw->data_dir() + "/datos.dat"; }
    // A new world reading the same data directory: a restart of the app.
    void reiniciar() {
        RuntimeOptions o;
        o.data_dir = tw->data_dir();
        otra = std::make_unique<TestWorld>(o);
    }
    std::unique_ptr<TestWorld> tw = std::make_unique<TestWorld>();
    std::unique_ptr<TestWorld> otra;
};

TEST_F(AlmacenAjustesTest, AChangeIsWrittenAtTheEndOfTheFrameBesideTheProgressFileAndReadAtTheNextStart) {
    AlmacenAjustes& almacen = AlmacenAjustes::of(tw->world());
    EXPECT_EQ(almacen.ruta(), ruta());
    EXPECT_FALSE(Files().exists(ruta()));  // nothing written until something changes
    Ajustes a = almacen.ajustes();
    a.toque_x = 2;
    a.fps = 60;
    almacen.cambiar(a);
    EXPECT_EQ(tw->world().app().target_frame_rate, 60);
    EXPECT_FALSE(Files().exists(ruta()));
    tw->frames(1);
    EXPECT_TRUE(Files().exists(ruta()));
    EXPECT_FALSE(almacen.pendiente());
    EXPECT_FALSE(Files().exists(datos()));  // the progress file is not touched

    reiniciar();
    const Ajustes& leidos = AlmacenAjustes::of(otra->world()).ajustes();
    EXPECT_FLOAT_EQ(leidos.toque_x, 2);
    EXPECT_EQ(leidos.fps, 60);
    EXPECT_EQ(otra->errors(), "");
}

TEST_F(AlmacenAjustesTest, ACorruptFileLoadsAsDefaultsWithALogLine) {
    ASSERT_EQ(Files().write_atomic(ruta(), {'{', 'x', 0, 0xff}), "");
    reiniciar();
    EXPECT_EQ(AlmacenAjustes::of(otra->world()).ajustes(), Ajustes{});
    EXPECT_NE(otra->errors().find("ajustes.json"), std::string::npos) << otra->errors();
    EXPECT_NE(otra->errors().find("valores por defecto"), std::string::npos) << otra->errors();
}

// Something other than a file at the settings path is logged as the progress file's is
// and read as defaults; the first change then puts a file there (a directory stays, and
// the failed save says so).
TEST_F(AlmacenAjustesTest, WhatIsNotAFileAtThePathIsLoggedAndTakenAsDefaults) {
    namespace fs = std::filesystem;
    const struct {
        const char* que;
        std::function<void(const std::string& ruta, const std::string& dir)> hacer;
        const char* registrado;
        bool guardado;
    } casos[] = {
        {"directory", [](const std::string& p, const std::string&) { fs::create_directory(p); },
         "(a directory)", false},
        {"pipe", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "(a pipe)", true},
        {"link to a device",
         [](const std::string& p, const std::string&) { fs::create_symlink("/dev/zero", p); },
         "(a link to a device)", true},
        {"dangling link",
         [](const std::string& p, const std::string& d) { fs::create_symlink(d + "/nada", p); },
         "(a link to nothing)", true},
        {"link loop", [](const std::string& p, const std::string&) { fs::create_symlink(p, p); },
         "(a link loop)", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        fs::remove_all(ruta());
        c.hacer(ruta(), tw->data_dir());
        tw->restart_app();
        AlmacenAjustes& almacen = AlmacenAjustes::of(tw->world());
        EXPECT_EQ(almacen.ajustes(), Ajustes{});
        EXPECT_NE(tw->errors().find("el archivo de ajustes " + ruta() + " no es un archivo " + c.registrado),
                  std::string::npos)
            << tw->errors();
        Ajustes a = almacen.ajustes();
        a.zurdo = true;
        almacen.cambiar(a);
        tw->frames(1);
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(ruta())), c.guardado);
        if (!c.guardado) {
            EXPECT_NE(tw->errors().find("no se pudieron guardar los ajustes"), std::string::npos);
        }
    }
}

// A file refused whole is kept as ajustes.json.unreadable before a change replaces it: a
// copy when it could be read, the file itself moved aside when it is too large to read.
TEST_F(AlmacenAjustesTest, AFileRefusedWholeIsKeptBesideItBeforeItIsReplaced) {
    const std::string grande = "{\"fps\": 60" + std::string(Ajustes::kMaxBytes, ' ') + "}";
    for (const std::string& texto :
         {std::string(R"({"fps": )") + std::string(300, '[') + std::string(300, ']') + "}", grande}) {
        SCOPED_TRACE(texto.size());
        std::filesystem::remove(ruta() + ".unreadable");
        ASSERT_EQ(Files().write_atomic(ruta(), std::vector<unsigned char>(texto.begin(), texto.end())), "");
        tw->restart_app();
        AlmacenAjustes& almacen = AlmacenAjustes::of(tw->world());
        EXPECT_EQ(almacen.ajustes(), Ajustes{});
        EXPECT_NE(
            tw->errors().find("copia del archivo de ajustes ilegible guardada en " + ruta() + ".unreadable"),
            std::string::npos)
            << tw->errors().substr(0, 2000);
        Ajustes a = almacen.ajustes();
        a.fps = 30;
        almacen.cambiar(a);
        tw->frames(1);
        EXPECT_EQ(read_text_file(ruta() + ".unreadable"), texto);
        EXPECT_EQ(AlmacenAjustes::of(tw->world()).ajustes().fps, 30);
        EXPECT_NE(read_text_file(ruta())->find("\"fps\": 30"), std::string::npos);
    }
}

// A directory left where the temporary file goes does not block every later save.
TEST_F(AlmacenAjustesTest, ADirectoryAtTheTemporaryFileDoesNotBlockSaves) {
    std::filesystem::create_directory(ruta() + ".tmp");
    for (const int fps : {60, 30}) {
        AlmacenAjustes& almacen = AlmacenAjustes::of(tw->world());
        Ajustes a = almacen.ajustes();
        a.fps = fps;
        almacen.cambiar(a);
        tw->frames(1);
        EXPECT_FALSE(almacen.pendiente());
        EXPECT_EQ(tw->errors(), "");
        tw->restart_app();
        EXPECT_EQ(AlmacenAjustes::of(tw->world()).ajustes().fps, fps);
    }
    EXPECT_TRUE(std::filesystem::is_directory(ruta() + ".tmp")) << "not ours to remove";
}

// A write that fails is logged once, keeps the change pending and goes out at the next
// change.
TEST_F(AlmacenAjustesTest, AFailedWriteIsLoggedAndRetriedAtTheNextChange) {
    struct FallaUnaVez : Files {
        int fallos = 1;
        std::string write_atomic(const std::string& path, const std::vector<unsigned char>& bytes) override {
            if (fallos-- > 0) return "disco lleno";
            return Files::write_atomic(path, bytes);
        }
    };
    auto files = std::make_unique<FallaUnaVez>();
    tw->world().set_files(std::move(files));
    AlmacenAjustes& almacen = AlmacenAjustes::of(tw->world());
    Ajustes a = almacen.ajustes();
    a.invertir_y = true;
    almacen.cambiar(a);
    tw->frames(3);
    EXPECT_TRUE(almacen.pendiente());
    EXPECT_NE(tw->errors().find("disco lleno"), std::string::npos);
    a.toque_x = 3;
    almacen.cambiar(a);
    tw->frames(1);
    EXPECT_FALSE(almacen.pendiente());
    reiniciar();
    EXPECT_TRUE(AlmacenAjustes::of(otra->world()).ajustes().invertir_y);
}

}  // namespace
}  // namespace horda::test
