// Loading screens and the small flow buttons: the loading bar follows the load frame by
// frame, the loading image comes and goes, the one-button scene loaders, the pause
// restart's volume, and the two receivers that store what a button passes.
#include "game/flow/Cargando.h"
#include "game/flow/ControladorEscenas.h"
#include "game/flow/PAUSA.h"
#include "game/flow/Reinicar.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Registry.h"
#include "tests/game/flow/FlowTest.h"
#include "tests/support/ScratchAssets.h"

#include <set>

namespace flow_test {
namespace {

using horda::Slider;

// A menu that loads by a Cargando: the carrier, a hidden loading image with its bar.
const char* kMenuCargando = R"({"objects": [
  {"name": "Carga", "active": false, "children": [{"name": "Barra", "components": [{"type": "Slider"}]}]},
  {"name": "Cargador", "components": [{"type": "Cargando", "imagenCarga": "/Carga", "barra": "/Carga/Barra"},
                                      {"type": "ControladorEscenas"}, {"type": "Reinicar"}]}]})";

class Carga : public FlowTest {
protected:
    // Loads step by step on the main loop (as on a web page), one step a frame, so the
    // load lasts several frames and its progress shows between them.
    void slow_loads() {
        world().set_loader_threads(false);
        world().app().deterministic_loads = false;
        world().set_load_slice_ms(0);
    }
    // Runs frames until `op` is done; returns each bar value seen while the load ran. The
    // routine reads the load once a frame, before the frame's load step: the bar shows
    // the progress the load had at the end of the frame before.
    std::vector<float> bar_while_loading(const horda::SceneLoadHandle& op, const std::string& bar) {
        std::vector<float> seen;
        float before = op->progress.load();
        for (int i = 0; i < 500 && !op->done && !op->failed; ++i) {
            tw->frames(1);
            if (op->done || op->failed) break;
            Slider* s = get<Slider>(bar);
            if (!s) break;
            EXPECT_EQ(s->value, before) << "frame " << i;
            seen.push_back(s->value);
            before = op->progress.load();
        }
        return seen;
    }
    static size_t distinct_between_0_and_1(const std::vector<float>& v) {
        std::set<float> s;
        for (float f : v)
            if (f > 0 && f < 1) s.insert(f);
        return s.size();
    }
};

TEST_F(Carga, CargandoShowsItsImageFeedsItsBarAndOpensTheSceneByIndex) {
    tw->load_text(kMenuCargando, "Menu");
    slow_loads();
    Cargando* c = get<Cargando>("/Cargador");
    c->ClickCarga(2);  // the app's scene list: MainMenu, Nivel1, Nivel2, Nivel3
    EXPECT_TRUE(shown("/Carga"));
    ASSERT_TRUE(c->syno);
    const horda::SceneLoadHandle op = c->syno;
    const std::vector<float> seen = bar_while_loading(op, "/Carga/Barra");
    EXPECT_GE(distinct_between_0_and_1(seen), 3u) << "the bar moved " << seen.size() << " frames";
    frames_until_scene("Nivel2");
    EXPECT_TRUE(op->done && !op->failed);
}

// Index 0 is the first scene of the list whatever its name; unlike the game controller's
// loading, Cargando leaves the time scale and the volume as they are.
TEST_F(Carga, CargandoZeroLoadsTheFirstSceneAndKeepsTimeAndVolume) {
    tw->load_text(kMenuCargando, "Menu");
    horda::AudioSystem* audio = world().system<horda::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    audio->set_listener_volume(0.3f);
    world().time().set_scale(0.5f);
    get<Cargando>("/Cargador")->ClickCarga(0);
    EXPECT_EQ(audio->listener_volume(), 0.3f);
    EXPECT_EQ(world().time().scale(), 0.5f);
    frames_until_scene("MainMenu");
    EXPECT_EQ(audio->listener_volume(), 0.3f);
}

TEST_F(Carga, CargandoHidesItsImageWhenTheSceneIsRefused) {
    horda::test::ScratchAssets assets;
    assets.search_first(world());
    assets.write("scenes/Nivel3.json", R"({"objects": [{"name": "X", "position": [1e999, 0, 0]}]})");
    tw->load_text(kMenuCargando, "Menu");
    get<Cargando>("/Cargador")->ClickCarga(3);
    EXPECT_TRUE(shown("/Carga"));
    tw->frames(3);
    EXPECT_EQ(world().active_scene_name(), "Menu");
    EXPECT_TRUE(get<Cargando>("/Cargador")->syno->failed);
    EXPECT_FALSE(shown("/Carga"));
}

TEST_F(Carga, ControlJuegoFeedsItsBarWhileALevelLoads) {
    menu();
    slow_loads();
    control()->ClickCarga(3);
    ASSERT_TRUE(control()->syno);
    const horda::SceneLoadHandle op = control()->syno;
    const std::vector<float> seen = bar_while_loading(op, "/Carga/Barra");
    EXPECT_GE(distinct_between_0_and_1(seen), 3u) << "the bar moved " << seen.size() << " frames";
    frames_until_scene("Nivel3");
}

// The one-button loaders, called as their buttons call them (by name through the registry).
TEST_F(Carga, OneButtonLoadersOpenTheirLevel) {
    const struct {
        const char* type;
        const char* op;
        const char* scene;
        horda::Component* (*component)(horda::SceneObject&);
    } cases[] = {
        {"ControladorEscenas", "Nivel2", "Nivel2",
         [](horda::SceneObject& o) -> horda::Component* { return o.get_component<ControladorEscenas>(); }},
        {"Reinicar", "Reiniciar", "Nivel1",
         [](horda::SceneObject& o) -> horda::Component* { return o.get_component<Reinicar>(); }},
    };
    for (const auto& c : cases) {
        new_run();
        tw->load_text(kMenuCargando, "Menu");
        const horda::TypeInfo* type = horda::Registry::instance().find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        const horda::OpInfo* op = type->find_op(c.op);
        ASSERT_NE(op, nullptr) << c.type << "." << c.op;
        horda::Component* comp = c.component(*tw->find("/Cargador"));
        ASSERT_NE(comp, nullptr) << c.type;
        world().time().set_scale(0.5f);
        op->call(*comp, {});
        EXPECT_TRUE(world().load_pending()) << c.type;
        EXPECT_EQ(world().time().scale(), 0.5f) << c.type;  // the time scale is the level's to set
        frames_until_scene(c.scene);
    }
}

// The pause menu's restart brings the listener back to full volume (a lost level fades it).
TEST_F(Carga, PauseRestartPutsTheVolumeBackAtOnce) {
    level(2);
    horda::AudioSystem* audio = world().system<horda::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    audio->set_listener_volume(0.2f);
    get<PAUSA>("/Pausa")->reiniciarJuego();
    EXPECT_EQ(audio->listener_volume(), 1.0f);
    frames_until_scene("Nivel2");
}

// What a button passes is kept: the coins for the carrier, the reward gate for the controller.
TEST_F(Carga, ReceiversKeepWhatTheButtonPasses) {
    menu();
    const horda::OpInfo* monedas = horda::Registry::instance().find("Datos")->find_op("RecibirMonedas");
    const horda::OpInfo* restringir =
        horda::Registry::instance().find("ControlJuego")->find_op("RecibirRestringir");
    ASSERT_TRUE(monedas && restringir);
    for (const int v : {0, 1, 250, -3}) {
        monedas->call(*Datos::datos, horda::Value(v));
        EXPECT_EQ(Datos::datos->moned, v);
        restringir->call(*control(), horda::Value(v));
        EXPECT_EQ(control()->numero, v);
    }
    // The gate passed decides whether a reward pays.
    ControlJuego::Monedas = 0;
    restringir->call(*control(), horda::Value(1));
    control()->Recompensar();
    EXPECT_EQ(ControlJuego::Monedas, 1000);
    restringir->call(*control(), horda::Value(2));
    control()->Recompensar();
    EXPECT_EQ(ControlJuego::Monedas, 1000);
}

}  // namespace
}  // namespace flow_test
