// The advert component's placements and rewards through the stand-in ad service.
#include "game/ads/Anuncio.h"
#include "platform/ads/StandInAdService.h"
#include "platform/automation/Console.h"
#include "tests/game/flow/FlowTest.h"

namespace flow_test {
namespace {

using horda::StandInAdService;
using O = StandInAdService::Outcome;

class AdvertTest : public FlowTest {
protected:
    void SetUp() override { menu(); }
    Anuncio* anuncio() { return get<Anuncio>("/Anuncio"); }
    StandInAdService& ads() { return StandInAdService::of(world()); }
    // Shows the coin advert (optionally pressing the button) and ends it as decided.
    void coin_advert(bool press, O outcome) {
        ads().set_next_outcome(outcome);
        if (press) anuncio()->MostrarVideoObligatorio();
        else ads().show("Monedas");
        tw->frames(2);
    }
};

TEST_F(AdvertTest, SetUpRegistersAndInitialisesWithTheBuildIdentifier) {
    EXPECT_TRUE(ads().initialised());
    EXPECT_EQ(ads().game_id(), HORDA_AD_ID_ANDROID);
    EXPECT_EQ(anuncio()->appleStoreID, HORDA_AD_ID_IOS);
    EXPECT_FALSE(ads().test_mode());
    EXPECT_EQ(ads().listener_count(), 1u);
    ads().add_listener(*anuncio());  // registering again changes nothing
    EXPECT_EQ(ads().listener_count(), 1u);
}

TEST_F(AdvertTest, TheCoinAdvertPaysOncePerPress) {
    struct Case {
        std::vector<std::pair<bool, O>> adverts;  // (button pressed, outcome)
        int paid;
    };
    const std::vector<Case> cases = {
        {{{true, O::Finished}}, 1000},
        {{{true, O::Finished}, {false, O::Finished}}, 1000},
        {{{true, O::Failed}, {false, O::Finished}}, 0},
        {{{true, O::Skipped}, {false, O::Finished}}, 1000},
        {{{true, O::None}, {true, O::Finished}}, 1000},
        {{{true, O::Finished}, {true, O::Finished}}, 2000},
    };
    for (const Case& c : cases) {
        ControlJuego::Monedas = 5;
        for (const auto& [press, outcome] : c.adverts) coin_advert(press, outcome);
        EXPECT_EQ(ControlJuego::Monedas, 5 + c.paid);
        EXPECT_EQ(saved().monedas, c.paid ? 5 + c.paid : saved().monedas);
        EXPECT_EQ(Datos::datos->moned, 0);
        if (c.paid) {
            EXPECT_EQ(get<horda::Text>("/Monedas")->text, std::to_string(5 + c.paid));
            EXPECT_TRUE(tw->logged("has entrado en 1000"));
        }
    }
}

// The player presses the coin button again while its advert still plays: the press is
// refused and the advert on screen pays when it ends.
TEST_F(AdvertTest, ASecondPressWhileTheCoinAdvertPlaysStillPaysOnce) {
    ControlJuego::Monedas = 5;
    const size_t before = ads().shown_count();
    anuncio()->MostrarVideoObligatorio();
    tw->frames(1);
    ASSERT_EQ(ads().showing_placement(), "Monedas");
    anuncio()->MostrarVideoObligatorio();
    tw->frames(1);
    EXPECT_EQ(ads().showing_placement(), "Monedas");
    EXPECT_EQ(ads().shown_count(), before + 1);
    ads().set_next_outcome(O::Finished);  // the advert on screen
    tw->frames(2);
    EXPECT_EQ(ControlJuego::Monedas, 1005);
    EXPECT_EQ(saved().monedas, 1005);
    // Once paid, a further completion without a press pays nothing.
    coin_advert(false, O::Finished);
    EXPECT_EQ(ControlJuego::Monedas, 1005);
}

TEST_F(AdvertTest, TheInterstitialNeverPays) {
    for (const O o : {O::Finished, O::Failed, O::Skipped}) {
        ControlJuego::Monedas = 7;
        ads().set_next_outcome(o);
        anuncio()->MostrarVideoNormal();
        tw->frames(2);
        EXPECT_EQ(ControlJuego::Monedas, 7);
    }
}

TEST_F(AdvertTest, InHeadlessRunsAnAdvertFinishesAfterItsCountdown) {
    ControlJuego::Monedas = 0;
    anuncio()->MostrarVideoObligatorio();
    tw->frames(1);
    EXPECT_TRUE(ads().showing());
    world().time().set_scale(0);  // adverts count unscaled time
    tw->run_for(StandInAdService::kAdvertSeconds - 0.5f);
    EXPECT_TRUE(ads().showing());
    EXPECT_EQ(ControlJuego::Monedas, 0);
    tw->run_for(1.0f);
    EXPECT_FALSE(ads().showing());
    EXPECT_EQ(ControlJuego::Monedas, 1000);
}

TEST_F(AdvertTest, ThePanelClosesAfterTheCountdownAndOnlyTheInterstitialSkips) {
    world().app().headless = false;
    anuncio()->MostrarVideoObligatorio();
    tw->frames(1);
    EXPECT_FALSE(ads().skip());
    EXPECT_FALSE(ads().close());
    tw->run_for(StandInAdService::kAdvertSeconds + 0.1f);
    EXPECT_TRUE(ads().showing());  // nobody closed it
    ControlJuego::Monedas = 0;
    EXPECT_TRUE(ads().close());
    tw->frames(1);
    EXPECT_EQ(ControlJuego::Monedas, 1000);

    anuncio()->MostrarVideoNormal();
    tw->frames(1);
    EXPECT_TRUE(ads().skip());
    EXPECT_FALSE(ads().showing());
}

TEST_F(AdvertTest, TheConsoleDecidesHowTheNextAdvertEnds) {
    horda::Console console(world(), [this](float dt) { world().frame(dt); });
    EXPECT_EQ(console.execute("ad").text, "idle");
    EXPECT_FALSE(console.execute("ad maybe").ok);
    ControlJuego::Monedas = 0;
    EXPECT_TRUE(console.execute("ad failed").ok);
    EXPECT_TRUE(console.execute("call /Anuncio Anuncio.MostrarVideoObligatorio").ok);
    console.execute("frames 2");
    EXPECT_EQ(anuncio()->numeroo, 1);
    EXPECT_TRUE(console.execute("call /Anuncio Anuncio.MostrarVideoObligatorio").ok);
    EXPECT_EQ(console.execute("ad").text.rfind("showing Monedas", 0), 0u);
    EXPECT_TRUE(console.execute("ad finished").ok);  // the advert on screen
    console.execute("frames 2");
    EXPECT_EQ(ControlJuego::Monedas, 1000);
}

TEST_F(AdvertTest, ALevelAsksForTheInterstitialBeforeItsFirstFrame) {
    const size_t before = ads().shown_count();
    level(2);  // its controller has AnuncioVideo set
    EXPECT_EQ(ads().shown_count(), before + 1);
    EXPECT_EQ(ads().showing_placement(), "AnuncioInter");
}

// Started without the menu (`--scene Nivel2`), the level's controller may ask for the
// interstitial before the level's advert component has set the service up.
TEST_F(FlowTest, ALevelStartedWithoutTheMenuShowsItsInterstitial) {
    level(2);
    StandInAdService& ads = StandInAdService::of(world());
    EXPECT_TRUE(ads.initialised());
    EXPECT_EQ(ads.showing_placement(), "AnuncioInter");
    tw->frames(1);
    EXPECT_EQ(ads.showing_placement(), "AnuncioInter");
    EXPECT_EQ(tw->errors(), "");
}

}  // namespace
}  // namespace flow_test
