// The double-reward advert: in a won level it shows the doubled reward and leaves the
// extra coins pending for the menu; arriving anywhere else it pays nothing and says why.
#include "game/ads/Anuncio.h"
#include "platform/ads/StandInAdService.h"
#include "platform/ui/Button.h"
#include "tests/game/flow/FlowTest.h"
#include "tests/game/player/PlayerLevel.h"

namespace {

using horda::StandInAdService;
using O = StandInAdService::Outcome;

class DuplicarEnNivel : public horda::test::PlayerLevel {};

TEST_F(DuplicarEnNivel, AFinishedAdvertDoublesTheShownRewardAndLeavesItPending) {
    load_level();
    tw.frames(1);
    StandInAdService& ads = StandInAdService::of(tw.world());
    jugador().recompensa = "2000";
    ads.set_next_outcome(O::Skipped);  // the interstitial of the win
    jugador().GameWin();
    tw.frames(2);
    ASSERT_EQ(coins(), 2000);
    ASSERT_FALSE(ads.showing());

    for (const O outcome : {O::Skipped, O::Failed, O::None}) {
        ads.set_next_outcome(outcome);
        tw.get<Anuncio>("/Anuncio")->MostrarDuplicar();
        tw.frames(2);
        EXPECT_EQ(text("/HUD/Resultado/Coins"), "2000");
        EXPECT_EQ(datos().moned, 0);
    }
    ads.set_next_outcome(O::Finished);
    tw.get<Anuncio>("/Anuncio")->MostrarDuplicar();
    tw.frames(2);
    EXPECT_TRUE(tw.logged("has entrado en duplicar"));
    EXPECT_EQ(text("/HUD/Resultado/Coins"), "4000");
    EXPECT_FALSE(tw.get<horda::Button>("/HUD/Resultado/Reward")->interactable);
    EXPECT_EQ(datos().moned, 2000);
    EXPECT_EQ(coins(), 2000);  // the rest waits for the menu
}

}  // namespace

namespace flow_test {
namespace {

TEST_F(FlowTest, ADoubleRewardFinishedInTheMenuPaysNothingAndSaysWhy) {
    menu();
    ControlJuego::Monedas = 300;
    StandInAdService& ads = StandInAdService::of(world());
    ads.set_next_outcome(O::Finished);
    get<Anuncio>("/Anuncio")->MostrarDuplicar();
    tw->frames(2);
    EXPECT_NE(tw->errors().find("No hay LogicaJugador para duplicar la recompensa"), std::string::npos)
        << tw->errors();
    EXPECT_EQ(ControlJuego::Monedas, 300);
    EXPECT_EQ(Datos::datos->moned, 0);
    // The menu goes on: the coin advert still pays.
    ads.set_next_outcome(O::Finished);
    get<Anuncio>("/Anuncio")->MostrarVideoObligatorio();
    tw->frames(2);
    EXPECT_EQ(ControlJuego::Monedas, 1300);
}

}  // namespace
}  // namespace flow_test
