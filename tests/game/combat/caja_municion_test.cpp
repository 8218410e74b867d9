// Level 1's ammunition crates: walking onto one fills the reserves of the weapons the
// player carries (stored ones too) up to their full reserve, the crate disappears and comes
// back after its time; with every reserve full the player leaves it where it is.
#include <gtest/gtest.h>

#include "game/combat/CajaMunicion.h"
#include "game/combat/ControladorDeArmas.h"
#include "game/combat/LogicaArma.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "game/player/LogicaJugador.h"
#include "tests/support/TestWorld.h"

namespace horda::test {
namespace {

const std::string kArmas = "/Player3/Cabeza/FirstPersonCharacter/Balanceo/Armas/";

class Municion : public ::testing::Test {
protected:
    void SetUp() override {
        ControlJuego::reset_static_state();
        Datos::datos.reset();
        LogicaJugador::controlPlayer.reset();
        (*ControlJuego::ArmasCompradas)[0] = 1;  // the rifle
        tw.load("Nivel1");
        tw.frames(2);
        caja = tw.get<CajaMunicion>("/Municion/Municion1");
        ASSERT_NE(caja, nullptr);
        caja->reaparicion = 3;  // back before the first zombies arrive
        // Draw the rifle once and put it away: a stored weapon the crate fills too.
        auto* holder = tw.get<ControladorDeArmas>(kArmas.substr(0, kArmas.size() - 1));
        holder->SeleccionarArma(1);
        tw.frames(2);
        holder->SeleccionarArma(0);
        tw.frames(2);
    }
    void TearDown() override {
        ControlJuego::reset_static_state();
        Datos::datos.reset();
        LogicaJugador::controlPlayer.reset();
    }
    void pisar(bool encima) {
        const Vec3 p = caja->object().position() + Vec3(encima ? 0.3f : 6.0f, 1, 0);
        tw.find("/Player3")->set_position(p);
        tw.frames(2);
    }
    LogicaArma& arma(const std::string& nombre) { return *tw.get<LogicaArma>(kArmas + nombre); }
    bool visible() { return caja->object().child(0)->active_self(); }

    TestWorld tw;
    CajaMunicion* caja = nullptr;
};

TEST_F(Municion, WalkingOntoACrateFillsEveryReserveUpToItsFullAndItComesBack) {
    arma("arms@bpPistol").balasRestantes = 10;
    arma("arms@ak47").balasRestantes = 200;  // stored, 40 short of full
    pisar(false);
    EXPECT_TRUE(caja->disponible);
    pisar(true);
    EXPECT_EQ(arma("arms@bpPistol").balasRestantes, 120);  // 10 + 120, up to its 120
    EXPECT_EQ(arma("arms@ak47").balasRestantes, 240);
    EXPECT_EQ(arma("arms@sniper").balasRestantes, 0);  // never drawn: it starts full when it is
    EXPECT_FALSE(caja->disponible);
    EXPECT_FALSE(visible());
    EXPECT_EQ(caja->recogidas, 1);

    // Still standing on it: nothing more until it is back.
    arma("arms@bpPistol").balasRestantes = 0;
    tw.run_for(caja->reaparicion - 1);
    EXPECT_EQ(arma("arms@bpPistol").balasRestantes, 0);
    tw.run_for(1.1f);
    EXPECT_EQ(arma("arms@bpPistol").balasRestantes, 120);  // back, and taken at once
    EXPECT_EQ(caja->recogidas, 2);
}

TEST_F(Municion, WithEveryReserveFullTheCrateStays) {
    pisar(true);
    EXPECT_TRUE(caja->disponible);
    EXPECT_TRUE(visible());
    EXPECT_EQ(caja->recogidas, 0);
}

TEST(MunicionDatos, ACrateWithNothingToGiveOrNoPlayerIsRefused) {
    struct Case {
        const char* campos;
        const char* jugador;
    };
    for (const Case c : {Case{R"("balas": 0)", "Player"}, Case{R"("reaparicion": -1)", "Player"},
                         Case{R"("radio": 0)", "Player"}, Case{R"("balas": 30)", "Untagged"}}) {
        SCOPED_TRACE(c.campos);
        TestWorld tw;
        tw.load_text(std::string(R"({"objects": [{"name": "J", "tag": ")") + c.jugador +
                     R"("}, {"name": "C", "components": [{"type": "CajaMunicion", )" + c.campos + "}]}]}");
        tw.frames(1);
        EXPECT_NE(tw.errors().find("CajaMunicion"), std::string::npos) << tw.errors();
        EXPECT_TRUE(tw.get<CajaMunicion>("/C")->inert());
    }
}

}  // namespace
}  // namespace horda::test
