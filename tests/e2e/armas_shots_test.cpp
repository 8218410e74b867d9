// Each first-person weapon of Nivel1 aimed down its sights and halfway through its reload
// (the magazine out, the rocket on its way to the muzzle) or its throw (the grenade drawn
// back over the shoulder), drawn offscreen on a desktop window and a phone screen and written
// to build/shots/ for people to look at, and the level's props whole and broken. Skipped
// where no OpenGL ES context can be made.
#include <filesystem>

#include "platform/render/ModelRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/e2e/JuegoPorConsola.h"
#include "tests/support/RequireGl.h"
#include "tests/support/ScopedEnv.h"

namespace horda::test {
namespace {

namespace fs = std::filesystem;

struct Screen {
    const char* name;
    int w, h;
};

class ArmasShots : public JuegoPorConsola, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        new_run();
        AppServices& app = tw->world().app();
        app.screen_width = GetParam().w;
        app.screen_height = GetParam().h;
        RenderSystem* render = tw->world().system<RenderSystem>();
        render->stop_gl();
        HORDA_REQUIRE_GL_OR_SKIP(render->start_offscreen(tw->world()));
        dir = fs::path(HORDA_BINARY).parent_path() / "shots";
        fs::create_directories(dir);
        run("load Nivel1");
        run("frames 3");
        run("dt 0.1");  // few drawn frames: each costs a lot on a software renderer
    }
    horda::test::ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    fs::path dir;
};

TEST_P(ArmasShots, EachGunAimedAndReloading) {
    const std::string armas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/";
    const struct {
        const char* object;
        const char* state;  // the second picture: this state, `frames` of 0.1 s in
        int frames;
        const char* shot;
    } weapons[] = {
        {"arms@bpPistol", "Reload", 5, "reload"}, {"arms@ak47", "Reload", 5, "reload"},
        {"arms@escopeta", "Reload", 5, "reload"}, {"arms@uzi", "Reload", 5, "reload"},
        {"arms@sniper", "Reload", 5, "reload"},   {"arms@rpg", "Reload", 8, "reload"},
        {"arms@grenade", "Fire", 8, "throw"},
    };
    for (const auto& w : weapons) {
        SCOPED_TRACE(w.object);
        for (const auto& other : weapons)
            tw->find(armas + other.object)->set_active(other.object == w.object);
        const std::string path = armas + w.object;
        auto* model = tw->find(path + "/Model")->get_component<ModelRenderer>();
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->model.model) << "drawn with its model";
        run("frames 5");
        run("call " + path + " LogicaArma.BotonApretadoADS");
        run("frames 7");
        const std::string name = std::string(GetParam().name) + "_" + (w.object + 5);
        run("screenshot " + (dir / ("gun_" + name + "_aim.png")).string());
        run("call " + path + " LogicaArma.BotonSueltoADS");
        run("frames 5");
        // A shot from the hip, 0.05 s later: the kick, the flash and the spent case.
        if (std::string(w.shot) == "reload") {
            run("call " + path + " LogicaArma.DispararArma");
            run("dt 0.05");
            run("frames 1");
            run("screenshot " + (dir / ("gun_" + name + "_fire.png")).string());
            run("dt 0.1");
            run("frames 8");
        }
        run("call " + path + " Animator.play " + w.state);
        run("frames " + std::to_string(w.frames));
        run("screenshot " + (dir / ("gun_" + name + "_" + w.shot + ".png")).string());
    }
    EXPECT_EQ(tw->errors(), "");
}

// Level 1's props by the street, whole and 0.4 s after a blast broke them (the crates'
// sides, the barrier's blocks and slabs, the barrels' staves and lids in the air).
TEST_P(ArmasShots, PropsWholeAndBroken) {
    SceneObject* player = tw->find("/Player3");
    player->set_position(Vec3(2, 1, 0));
    player->set_euler_angles(Vec3(0, 0, 0));
    tw->find("/Player3/Cabeza/FirstPersonCharacter")->set_local_euler_angles(Vec3(8, 0, 0));
    run("frames 2");
    const std::string name = std::string(GetParam().name);
    run("screenshot " + (dir / ("props_" + name + "_whole.png")).string());
    for (const char* prop : {"Caja1", "Caja2", "Barrera1"})
        run(std::string("call /Obstaculos/") + prop + " destruction.Crushing");
    for (const char* barrel : {"Barril1", "Barril2"})
        run(std::string("call /Obstaculos/") + barrel + " MetalBarrel.Crushing");
    run("frames 4");
    EXPECT_EQ(run("active /Obstaculos/Caja1/Frente"), "true");
    EXPECT_EQ(run("active /Obstaculos/Caja1/Malla"), "false");
    run("screenshot " + (dir / ("props_" + name + "_broken.png")).string());
    EXPECT_EQ(tw->errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ArmasShots,
                         ::testing::Values(Screen{"desktop", 1280, 720}, Screen{"phone", 2340, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace horda::test
