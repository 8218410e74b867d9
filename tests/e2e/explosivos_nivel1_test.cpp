// Level 1 with the explosives: a rocket and a burning barrel kill zombies, and the kills
// count like any other (the player's kill count and the score holder).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/LogicaArma.h"
#include "game/combat/MetalBarrel.h"
#include "game/combat/Vida.h"
#include "game/zombies/LogicaEnemigos.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavAgent.h"
#include "platform/render/ModelRenderer.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

const std::string kArmas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/";

class ExplosivosNivel1 : public JuegoPorConsola {
protected:
    // Live zombies (not dying), in the order the scene holds them.
    std::vector<SceneObject*> vivos() {
        std::vector<SceneObject*> out;
        for (SceneObject* z : tw->world().find_all_with_tag("Enemigo")) {
            const LogicaEnemigos* l = z->get_component<LogicaEnemigos>();
            if (l && !l->vida0 && !z->pending_destroy()) out.push_back(z);
        }
        return out;
    }
    // A zombie of 100 health put at `where` and held there (its agent stopped).
    void plantar(SceneObject* z, const Vec3& where) {
        z->get_component<Vida>()->valor = 100;
        NavAgent* agent = z->get_component<NavAgent>();
        ASSERT_TRUE(agent->warp(where));
        agent->is_stopped = true;
        z->set_position(where);
    }
    // The player at (0, 1, -4), looking at `target`.
    void mirar(const Vec3& target) {
        SceneObject* player = tw->find("/Player3");
        SceneObject* camera = tw->find("/Player3/Cabeza/FirstPersonCharacter");
        player->set_position(Vec3(0, 1, -4));
        const Vec3 d = target - camera->position();
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = -glm::degrees(std::atan2(d.y, glm::length(Vec2(d.x, d.z))));
        player->set_euler_angles(Vec3(0, yaw, 0));
        camera->set_local_euler_angles(Vec3(pitch, 0, 0));
    }
    bool reventado(const std::string& barril) {
        return !tw->find("/Obstaculos/" + barril)->get_component<ModelRenderer>()->enabled();
    }
    int muertes() { return std::stoi(run("get /Player3 LogicaJugador.CantidadMuertes")); }
};

TEST_F(ExplosivosNivel1, ARocketAndABarrelKillZombiesAndTheKillsCount) {
    ControlJuego::ArmasCompradas = std::vector<int>(ControlJuego::kSlots, 0);
    (*ControlJuego::ArmasCompradas)[0] = 5;
    run("load Nivel1");
    run("frames 1");
    // Owned (code 5), the rocket launcher's icon opens; the grenades' stays locked.
    EXPECT_EQ(run("get /HUD/PanelArmas/Bazuka Button.interactable"), "true");
    EXPECT_EQ(run("active /HUD/PanelArmas/Bazuka/Candado"), "false");
    EXPECT_EQ(run("get /HUD/PanelArmas/Granada Button.interactable"), "false");
    for (int i = 0; i < 40 && vivos().size() < 4; ++i) run("wait 0.5");
    std::vector<SceneObject*> z = vivos();
    ASSERT_GE(z.size(), 4u);
    plantar(z[0], Vec3(-1.6f, 0, 4.5f));  // either side of where the rocket lands
    plantar(z[1], Vec3(1.6f, 0, 4.5f));
    plantar(z[2], Vec3(7, 0, 8.2f));  // by the two barrels
    plantar(z[3], Vec3(-15, 0, 15));  // out of everyone's reach
    run("frames 2");
    const int antes = muertes();

    // The rocket launcher, key 6, at the street between two zombies: the rocket leaves an
    // explosion where it lands, which blows 2 s later and kills both.
    run("key 6 down");
    run("frames 1");
    run("key 6 up");
    run("wait 0.7");
    ASSERT_EQ(run("active " + kArmas + "arms@rpg"), "true");
    mirar(Vec3(0, 0, 4));
    run("call " + kArmas + "arms@rpg LogicaArma.DispararArma");
    run("frames 2");
    EXPECT_EQ(run("active " + kArmas + "arms@rpg/Model/Cohete"), "false");  // the rocket left the tube
    run("wait 1");
    EXPECT_NE(tw->world().find("Explosion(Clone)"), nullptr);
    EXPECT_FALSE(z[0]->get_component<LogicaEnemigos>()->vida0);
    EXPECT_FALSE(z[1]->get_component<LogicaEnemigos>()->vida0);
    run("wait 2");
    EXPECT_TRUE(z[0]->get_component<LogicaEnemigos>()->vida0);
    EXPECT_TRUE(z[1]->get_component<LogicaEnemigos>()->vida0);
    EXPECT_EQ(muertes(), antes + 2);

    // The pistol at the first barrel: it burns, bursts 3 s later, kills the zombie by it
    // and sets off its neighbour, which bursts 3 s after that.
    run("key 1 down");
    run("frames 1");
    run("key 1 up");
    run("wait 0.7");
    mirar(Vec3(8, 0.6f, 9));
    run("call " + kArmas + "arms@bpPistol LogicaArma.DispararArma");
    run("frames 1");
    EXPECT_EQ(run("active /Obstaculos/Barril1/Fuego"), "true");
    run("wait 2.8");
    EXPECT_FALSE(reventado("Barril1"));
    run("wait 0.4");
    EXPECT_TRUE(reventado("Barril1"));
    EXPECT_TRUE(z[2]->get_component<LogicaEnemigos>()->vida0);
    EXPECT_EQ(run("active /Obstaculos/Barril2/Fuego"), "true");
    EXPECT_EQ(muertes(), antes + 3);
    run("wait 3.2");
    EXPECT_TRUE(reventado("Barril2"));
    EXPECT_FALSE(z[3]->get_component<LogicaEnemigos>()->vida0);
    EXPECT_EQ(run("get /Player3 Vida.valor"), "100");  // blasts never hurt the player
    EXPECT_EQ(run("get /Puntaje Puntaje.valor"), std::to_string(muertes()));
    EXPECT_EQ(tw->errors(), "");
}

// A tap on a barrel through the look area and a click at the crosshair both reach the
// barrel under them (its tap path: BreakByClick spent).
TEST_F(ExplosivosNivel1, TapsAndClicksOnTheWorldReachTheBarrelUnderThem) {
    run("load Nivel1");
    run("frames 2");
    const std::string b4 = "/Obstaculos/Barril4", b3 = "/Obstaculos/Barril3";
    mirar(tw->find(b4)->position());
    run("frames 1");
    run("touch down 4 640 360");
    run("frames 1");
    run("touch up 4 640 360");
    run("frames 1");
    EXPECT_EQ(run("get " + b4 + " MetalBarrel.BreakByClick"), "false");
    EXPECT_EQ(run("active " + b4 + "/Fuego"), "true");

    // The pointer to the screen's middle first (moving it turns the view), then the aim.
    const Vec2 raton = tw->world().system<InputSystem>()->input().mouse_position();
    run("mouse move " + std::to_string(640 - raton.x) + " " + std::to_string(360 - raton.y));
    run("frames 1");
    mirar(tw->find(b3)->position());
    run("frames 1");
    run("mouse button 0 down");
    run("frames 1");
    run("mouse button 0 up");
    run("frames 1");
    EXPECT_EQ(run("get " + b3 + " MetalBarrel.BreakByClick"), "false");

    EXPECT_EQ(tw->errors(), "");
}

}  // namespace
}  // namespace horda::test
