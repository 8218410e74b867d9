// The way to the ammunition on level 1's HUD: hidden while the pistol has rounds, shown once
// it runs low, pointing at the nearest crate that is there (ahead at the top, to the right
// at the right, behind at the bottom) with its distance, and hidden again when no crate is
// there or the rounds are back.
#include <string>

#include "game/combat/CajaMunicion.h"
#include "game/player/IndicadorMunicion.h"
#include "platform/ui/RectTransform.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

const std::string kPistola = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/arms@bpPistol";

class IndicadorDeMunicion : public JuegoPorConsola {
protected:
    IndicadorDeMunicion() {
        run("load Nivel1");
        run("frames 2");
        jugador = tw->find("/Player3");
    }
    bool marca() { return run("active /HUD/Municion/Marca") == "true"; }
    Vec2 donde() { return tw->get<RectTransform>("/HUD/Municion/Marca")->anchored_position; }
    void mirar(float rumbo) {
        jugador->set_rotation(quat_from_euler(Vec3(0, rumbo, 0)));
        run("frames 1");
    }
    SceneObject* jugador = nullptr;
};

TEST_F(IndicadorDeMunicion, WhenRoundsRunLowAMarkerPointsToTheNearestCrate) {
    // Between the two crates by the start, nearer the east one (8, 0, -27).
    jugador->set_position(Vec3(5, 0.91f, -27));
    mirar(0);  // facing north: the crate is to the right
    EXPECT_FALSE(marca()) << "a full pistol needs no crate";
    run("set " + kPistola + " LogicaArma.balasRestantes 12");  // 24 rounds: two magazines
    run("frames 1");
    ASSERT_TRUE(marca());
    EXPECT_EQ(run("text /HUD/Municion/Marca/Texto"), "AMMO 3 m");
    EXPECT_EQ(tw->get<IndicadorMunicion>("/HUD/Municion")->caja_mostrada(),
              tw->get<CajaMunicion>("/Municion/Municion2"));
    EXPECT_GT(donde().x, 300.0f);
    EXPECT_NEAR(donde().y, 0.0f, 40.0f);
    mirar(90);  // facing it: the marker at the top
    EXPECT_NEAR(donde().x, 0.0f, 40.0f);
    EXPECT_GT(donde().y, 200.0f);
    mirar(-90);  // back to it: at the bottom
    EXPECT_LT(donde().y, -200.0f);

    // That crate gone: the other one by the start.
    tw->get<CajaMunicion>("/Municion/Municion2")->disponible = false;
    run("frames 1");
    EXPECT_EQ(tw->get<IndicadorMunicion>("/HUD/Municion")->caja_mostrada(),
              tw->get<CajaMunicion>("/Municion/Municion1"));
    for (const char* c : {"Municion1", "Municion3"})
        tw->get<CajaMunicion>(std::string("/Municion/") + c)->disponible = false;
    run("frames 1");
    EXPECT_FALSE(marca()) << "no crate there";
    for (const char* c : {"Municion1", "Municion2", "Municion3"})
        tw->get<CajaMunicion>(std::string("/Municion/") + c)->disponible = true;
    run("set " + kPistola + " LogicaArma.balasRestantes 60");
    run("frames 1");
    EXPECT_FALSE(marca()) << "rounds enough again";
    EXPECT_EQ(tw->errors(), "");
}

}  // namespace
}  // namespace horda::test
