// The game's services: installed when the world is made (the progress writer, the settings
// store, the zombies in play), and the two file writers writing once, at the very end of
// the frame, whatever the frame asked of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/flow/ProgressWriter.h"
#include "game/settings/AlmacenAjustes.h"
#include "game/zombies/LogicaEnemigos.h"
#include "game/zombies/ZombisEnJuego.h"
#include "platform/core/Files.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

TEST(Servicios, AreInstalledWhenTheWorldIsMadeAndTheSettingsAreReadAndAppliedThen) {
    TestWorld primero;
    const std::string texto = R"({"volumen_musica": 0.25, "controles": {"linterna": {"tecla": "l"}}})";
    ASSERT_EQ(Files().write_atomic(primero.data_dir() + "/ajustes.json",
                                   std::vector<unsigned char>(texto.begin(), texto.end())),
              "");
    RuntimeOptions options;
    options.data_dir = primero.data_dir();
    TestWorld tw(options);
    // No scene, no frame, nothing asked for yet.
    EXPECT_NE(tw->system<ProgressWriter>(), nullptr);
    EXPECT_NE(tw->system<ZombisEnJuego>(), nullptr);
    const AlmacenAjustes* ajustes = tw->system<AlmacenAjustes>();
    ASSERT_NE(ajustes, nullptr);
    EXPECT_FLOAT_EQ(ajustes->ajustes().volumen_musica, 0.25f);
    EXPECT_EQ(tw->system<InputSystem>()->action_controls("linterna"),
              std::vector<std::string>({"l", "gamepad dpup"}));
}

// The accessors find a service; they never make one.
TEST(Servicios, AWorldMadeWithoutThemHasNoneAndTheAccessorsSaySo) {
    World world;
    EXPECT_THROW(ProgressWriter::of(world), std::logic_error);
    EXPECT_THROW(AlmacenAjustes::of(world), std::logic_error);
    EXPECT_THROW(ZombisEnJuego::of(world), std::logic_error);
    EXPECT_EQ(world.system<ProgressWriter>(), nullptr);
    EXPECT_EQ(world.system<AlmacenAjustes>(), nullptr);
}

// The aim assist's list: a world's zombies whose logic is enabled, and no other world's.
TEST(Servicios, TheZombiesInPlayAreTheirWorldsOwn) {
    TestWorld una, otra;
    LogicaEnemigos* zombi = una->create_object("Zombi")->add_component<LogicaEnemigos>();
    const auto& lista = ZombisEnJuego::of(una.world()).zombis();
    EXPECT_EQ(std::count(lista.begin(), lista.end(), zombi), 1);
    EXPECT_TRUE(ZombisEnJuego::of(otra.world()).zombis().empty());
    zombi->set_enabled(false);
    EXPECT_EQ(std::count(lista.begin(), lista.end(), zombi), 0);
    zombi->set_enabled(true);
    EXPECT_EQ(std::count(lista.begin(), lista.end(), zombi), 1);
    una->destroy(&zombi->object());
    una.frames(1);
    EXPECT_EQ(std::count_if(lista.begin(), lista.end(), [](const LogicaEnemigos* z) { return z != nullptr; }),
              0);
}

// Files that count their writes per path.
class ContarEscrituras : public Files {
public:
    std::map<std::string, int> escrituras;
    std::string write_atomic(const std::string& path, const std::vector<unsigned char>& bytes) override {
        ++escrituras[path];
        return Files::write_atomic(path, bytes);
    }
};

// A system added after the game's services: what was written when it drew.
class Dibujo : public System {
public:
    explicit Dibujo(const ContarEscrituras& files) : files_(files) {}
    void render(World&) override { al_dibujar = files_.escrituras; }
    std::map<std::string, int> al_dibujar;

private:
    const ContarEscrituras& files_;
};

// A step of the game: it does `hacer` in its next frame.
class Paso : public Component {
public:
    std::function<void()> hacer;
    void on_update() override {
        if (hacer) hacer();
        hacer = nullptr;
    }
};

TEST(Servicios, TheWritersWriteOnceAfterEverySystemDrewTheFrame) {
    struct Escritor {
        const char* que;
        std::string archivo;
        std::function<void(World&)> dos_guardados;  // two saves in one frame
        std::string contenido;                      // the file after the frame holds the second
    };
    TestWorld tw;
    const std::vector<Escritor> escritores = {
        {"progress", tw.data_dir() + "/datos.dat",
         [&](World& w) {
             ProgressWriter::of(w).request(tw.data_dir() + "/datos.dat", {1, 2, 3});
             ProgressWriter::of(w).request(tw.data_dir() + "/datos.dat", {4, 5, 6});
         },
         "\x04\x05\x06"},
        {"settings", tw.data_dir() + "/ajustes.json",
         [](World& w) {
             Ajustes a = AlmacenAjustes::of(w).ajustes();
             a.volumen_musica = 0.5f;
             AlmacenAjustes::of(w).cambiar(a);
             a.volumen_musica = 0.75f;
             AlmacenAjustes::of(w).cambiar(a);
         },
         [] {
             Ajustes a;
             a.volumen_musica = 0.75f;
             return a.escribir();
         }()},
    };
    auto files = std::make_unique<ContarEscrituras>();
    ContarEscrituras& contadas = *files;
    tw->set_files(std::move(files));
    ProgressWriter::of(tw.world());
    AlmacenAjustes::of(tw.world());
    Dibujo& dibujo = tw->add_system(std::make_unique<Dibujo>(contadas));
    tw.load_text(R"({"objects": []})");
    Paso& paso = *tw->create_object("Paso")->add_component<Paso>();
    tw.frames(1);
    for (const Escritor& e : escritores) {
        SCOPED_TRACE(e.que);
        paso.hacer = [&] { e.dos_guardados(tw.world()); };
        tw.frames(1);
        EXPECT_EQ(dibujo.al_dibujar[e.archivo], 0) << "written before the frame was drawn";
        EXPECT_EQ(contadas.escrituras[e.archivo], 1);
        const auto bytes = Files().read(e.archivo);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), e.contenido);
        tw.frames(1);
        EXPECT_EQ(contadas.escrituras[e.archivo], 1) << "a frame without a save writes nothing";
    }
}

}  // namespace
}  // namespace horda::test
