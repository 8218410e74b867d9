// Coins, rewards, unlocking and the moves between the menu and the levels.
#include "platform/audio/AudioSystem.h"
#include "tests/game/flow/FlowTest.h"
#include "tests/support/ScratchAssets.h"

#include <limits>

namespace flow_test {
namespace {

using horda::Button;
using horda::Text;

// The thousand goes to two places: the running total, 150 + 1000 = 1150, which is shown and saved,
// and the carrier's moned, which rises from 0 to 1000.
TEST_F(FlowTest, EnviarDaPaysAThousandAndSaves) {
    menu();
    ControlJuego::Monedas = 150;
    control()->EnviarDa();
    tw->frames(1);
    EXPECT_EQ(ControlJuego::Monedas, 1150);
    EXPECT_EQ(get<Text>("/Monedas")->text, "1150");
    EXPECT_EQ(Datos::datos->moned, 1000);
    EXPECT_TRUE(tw->logged("moneiii1150++"));
    EXPECT_EQ(saved().monedas, 1150);
}

// Both entry points pay 1000 when numero is 1 and nothing for 0 or 2. The balance is set back to
// 10 on each pass, so a payment gives 1010. Unlike EnviarDa, neither touches the carrier's moned.
TEST_F(FlowTest, RewardsPayOnlyThroughTheGateOne) {
    menu();
    for (const int numero : {0, 1, 2}) {
        for (const bool button : {false, true}) {
            ControlJuego::Monedas = 10;
            control()->numero = numero;
            if (button) control()->RewardRecompensa();
            else control()->Recompensar();
            EXPECT_EQ(ControlJuego::Monedas, numero == 1 ? 1010 : 10) << numero << button;
            EXPECT_EQ(Datos::datos->moned, 0);
        }
    }
}

// Each of the 21 slots is logged and requests a save, empty ones included: one line for 5, one for
// 2 and 19 for 0. The second argument ends up as the saved counter.
TEST_F(FlowTest, RecibirCodigosLogsAndSavesEveryEntry) {
    menu();
    const long long before = writer().saves_requested();
    control()->RecibirCodigos(list21({5, 2}), 2);
    EXPECT_EQ(writer().saves_requested() - before, 21);
    EXPECT_EQ(count_logged("Armas 5"), 1u);
    EXPECT_EQ(count_logged("Armas 2"), 1u);
    EXPECT_EQ(count_logged("Armas 0"), 19u);
    tw->frames(1);
    EXPECT_EQ(saved(), DatosAGuardar(0, 0, list21({5, 2}), 2));
}

// Ownership goes by the codes in the list, not by their positions: 5 sits in slot 0 and 2 in slot
// 1, yet icons 5 and 2 are the ones that open and lose their T object.
TEST_F(FlowTest, OwnedWeaponsOpenTheirIconsInALevel) {
    ControlJuego::ArmasCompradas = list21({5, 2});
    level(1);
    for (int i = 1; i <= 5; ++i) {
        const bool owned = i == 5 || i == 2;
        EXPECT_EQ(get<Button>("/Armas/I" + std::to_string(i))->interactable, owned) << i;
        EXPECT_EQ(shown("/Armas/T" + std::to_string(i)), !owned) << i;
    }
}

TEST_F(FlowTest, LevelButtonsOpenUpToTheEpisodesWonAndNeverPastTheList) {
    for (const int won : {0, 3, 4, 10}) {
        new_run();
        ControlJuego::nivelesDesbloqueados = won;
        tw->load("MainMenu");
        ControlJuego::nivelesDesbloqueados = won;  // the load found no file: put it back
        tw->frames(1);
        for (int i = 0; i <= 4; ++i) {
            EXPECT_EQ(get<Button>("/Niveles/L" + std::to_string(i))->interactable, i <= won)
                << won << " " << i;
            EXPECT_EQ(shown("/Niveles/K" + std::to_string(i)), i > won);
        }
    }
}

// Winning episode 2 with 1 won moves both numbers on, to 2 and 3. Replaying episode 1 with 2
// already won changes neither, so a replay cannot unlock twice. The menu follows in both
// situations.
TEST_F(FlowTest, WinningUnlocksTheNextEpisodeOnce) {
    struct Case {
        int won, episodio, won_after, episodio_after;
    };
    for (const Case c : {Case{1, 2, 2, 3}, Case{2, 1, 2, 1}, Case{0, 1, 1, 2}}) {
        new_run();
        level(1);
        // Set after the level has loaded, so that nothing done while loading can replace the
        // case's values.
        ControlJuego::nivelesDesbloqueados = c.won;
        Datos::datos->Episodio = c.episodio;
        control()->DesbloquearNivel();
        EXPECT_EQ(ControlJuego::nivelesDesbloqueados, c.won_after);
        EXPECT_EQ(Datos::datos->Episodio, c.episodio_after);
        frames_until_scene("MainMenu");
    }
}

// Going on counts as a win: the unlocked count rises from 0 to 1 and Episodio from 1 to 2, while
// recibirNivel keeps the level at 3. Cantidad has to come through both loads unchanged on the
// carrier.
TEST_F(FlowTest, NextLevelReloadsTheSameLevelWithTheNextEpisode) {
    menu();
    Datos::datos->Episodio = 1;
    Datos::datos->Cantidad = 5;
    control()->CambiarNivel(3);
    frames_until_scene("Nivel3");
    tw->frames(1);
    EXPECT_EQ(ControlJuego::recibirNivel, 3);
    control()->SiguienteNivel();
    EXPECT_FALSE(control()->siguiente);
    frames_until_scene("Nivel3");
    EXPECT_EQ(ControlJuego::nivelesDesbloqueados, 1);
    EXPECT_EQ(Datos::datos->Episodio, 2);
    EXPECT_EQ(Datos::datos->Cantidad, 5);
}

TEST_F(FlowTest, ClickCargaShowsTheLoadingScreenUntilTheLevelIsThere) {
    menu();
    horda::AudioSystem* audio = world().system<horda::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    // Starts away from full volume, so that the 1.0 expected below can come only from ClickCarga.
    audio->set_listener_volume(0.25f);
    control()->ClickCarga(3);
    EXPECT_TRUE(shown("/Carga"));
    EXPECT_EQ(audio->listener_volume(), 1.0f);
    ASSERT_TRUE(control()->syno);
    // The handle is copied before the scene changes, because afterwards control() no longer gives
    // the menu's component that started this load.
    const horda::SceneLoadHandle op = control()->syno;
    frames_until_scene("Nivel3");
    EXPECT_TRUE(op->done);
}

// A level that is refused while it loads (here a number too large for a double in its
// file) leaves the player in a menu that works: the loading screen goes away, the
// refusal is logged once, and another level still opens.
TEST_F(FlowTest, ALevelRefusedWhileLoadingLeavesAUsableMenu) {
    horda::test::ScratchAssets assets;
    assets.search_first(world());
    assets.write("scenes/Nivel2.json",
                 R"({"objects": [{"name": "ControlJuego", "position": [1e999, 0, 0]}]})");
    menu();
    control()->CambiarNivel(2);
    EXPECT_TRUE(shown("/Carga"));
    tw->frames(3);
    EXPECT_EQ(world().active_scene_name(), "MainMenu");
    EXPECT_FALSE(world().load_pending());
    EXPECT_FALSE(shown("/Carga"));
    EXPECT_EQ(count_logged("error: scene load refused: " + control()->syno->error), 1u) << tw->errors();
    EXPECT_NE(control()->syno->error.find("Nivel2.json: object /ControlJuego: key 'position[0]'"),
              std::string::npos);
    tw->frames(3);
    control()->CambiarNivel(1);
    frames_until_scene("Nivel1");
}

// Coins never wrap around: sums stop at the largest 32-bit number, purchases at the
// smallest, and that is what the progress file keeps.
TEST_F(FlowTest, CoinSumsSaturateAtTheLimitsOfTheFile) {
    menu();
    const int max = std::numeric_limits<int32_t>::max(), min = std::numeric_limits<int32_t>::min();
    const struct {
        int coins;
        int add;  // > 0 paid, < 0 spent
        int expected;
    } cases[] = {
        {2147483637, 3000, max}, {max, 1, max},   {max - 5, 5, max}, {100, 400, 500},
        {min + 10, -20, min},    {-5, -max, min}, {100, max, max},   {50, -20, 30},
    };
    for (const auto& c : cases) {
        ControlJuego::Monedas = c.coins;
        if (c.add > 0) control()->SumarMonedas(c.add);
        else control()->restarmonedas(-c.add);
        EXPECT_EQ(ControlJuego::Monedas, c.expected) << c.coins << " + " << c.add;
    }
    ControlJuego::Monedas = 2147483637;
    Datos::datos->moned = 3000;
    control()->LlenarMonedas();
    control()->EnviarDa();
    tw->frames(1);
    EXPECT_EQ(ControlJuego::Monedas, max);
    EXPECT_EQ(get<Text>("/Monedas")->text, "2147483647");
    EXPECT_EQ(saved().monedas, max);
}

// Back to the menu: time runs again first, and of the two requests (immediate, then the
// loading routine's asynchronous one) our loader keeps the later: one load, one arrival.
TEST_F(FlowTest, BackToTheMenuLoadsItOnceAndAddsThePendingCoinsOnce) {
    menu();
    control()->CambiarNivel(1);
    frames_until_scene("Nivel1");
    tw->frames(1);
    ControlJuego::Monedas = 100;
    Datos::datos->moned = 2000;
    tw->world().time().set_scale(0);
    const long long saves = writer().saves_requested();
    control()->CambiarNivel(0);
    EXPECT_EQ(tw->world().time().scale(), 1.0f);
    EXPECT_TRUE(shown("/Carga"));
    frames_until_scene("MainMenu");
    tw->frames(5);
    // One arrival: its save, then the save of the sum once the pending coins are added.
    EXPECT_EQ(writer().saves_requested() - saves, 2);
    EXPECT_EQ(ControlJuego::Monedas, 2100);
    EXPECT_EQ(saved().monedas, 2100);
    EXPECT_EQ(Datos::datos->moned, 0);  // paid once: a later arrival adds nothing
}

TEST_F(FlowTest, TheCarrierSurvivesLoadsAndItsCopiesRemoveThemselves) {
    menu();
    Datos* carrier = Datos::datos.get();
    carrier->Episodio = 3;
    carrier->Cantidad = 9;
    EXPECT_EQ(world().app().target_frame_rate, 30);
    tw->load("Nivel1");  // holds a "Datos" copy with other values
    EXPECT_EQ(Datos::find_carrier(world()), carrier);
    EXPECT_EQ(control()->datos.get(), carrier);
    tw->frames(1);
    tw->load("MainMenu");
    tw->frames(1);
    EXPECT_EQ(Datos::datos.get(), carrier);
    EXPECT_EQ(world().find("Datos")->get_component<Datos>(), carrier);
    EXPECT_EQ(carrier->Episodio, 3);
    EXPECT_EQ(carrier->Cantidad, 9);
    EXPECT_EQ(world().app().target_frame_rate, 30);
}

}  // namespace
}  // namespace flow_test
