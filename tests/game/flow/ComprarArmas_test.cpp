// Weapon shop purchases, the not-enough-coins message, the pause menu and the carousel.
#include "game/flow/PAUSA.h"
#include "game/flow/SliderArmas.h"
#include "tests/game/flow/FlowTest.h"

namespace flow_test {
namespace {

// The two halves run on one shop object with code 1. At 499 coins the price of 500 is refused and
// the message is still up after 1.9 s but gone after 2.1 s, so the limit is held from both sides.
// At exactly 500 the purchase goes through and leaves 0.
TEST_F(FlowTest, EqualCoinsBuyAndOneShortShowsTheMessageForTwoSeconds) {
    menu();
    ComprarArmas* shop = get<ComprarArmas>("/ControlJuego");
    ControlJuego::Monedas = 499;
    shop->RecibirCodigo(1);
    shop->comprarArma(500);
    EXPECT_TRUE(shown("/Tienda/Mensaje"));
    tw->run_for(1.9f);
    EXPECT_TRUE(shown("/Tienda/Mensaje"));
    tw->run_for(0.2f);
    EXPECT_FALSE(shown("/Tienda/Mensaje"));
    EXPECT_EQ(ControlJuego::Monedas, 499);
    // Coins were assigned straight to the static, which asks for no save, so the file still holds
    // the 0 written on arrival in the menu.
    EXPECT_EQ(saved(), DatosAGuardar(0, 0, list21({}), 0));

    // RecibirCodigo is not called again: the refused purchase must leave code 1 in place for the
    // next try.
    ControlJuego::Monedas = 500;
    shop->comprarArma(500);
    tw->frames(1);
    EXPECT_EQ(ControlJuego::Monedas, 0);
    EXPECT_FALSE(shown("/Tienda/B1"));
    EXPECT_TRUE(tw->logged("has comprado el arma"));
    EXPECT_TRUE(tw->logged("debo guardar el codigo del arma1"));
    EXPECT_TRUE(tw->logged("codigo armas reccibido1"));
    EXPECT_EQ(saved(), DatosAGuardar(0, 0, list21({1}), 1));
}

TEST_F(FlowTest, PurchasesAppendInOrderAndStayHiddenAfterTheNextArrival) {
    menu();
    ControlJuego::Monedas = 1000;
    ComprarArmas* shop = get<ComprarArmas>("/ControlJuego");
    // Both purchases fall within one frame, so the second has to build on the first in memory:
    // 1000 - 100 - 100 = 800, with 4 in slot 0, 2 in slot 1 and the counter at 2.
    for (const int code : {4, 2}) {
        shop->RecibirCodigo(code);
        shop->comprarArma(100);
    }
    tw->frames(1);
    EXPECT_EQ(saved(), DatosAGuardar(0, 800, list21({4, 2}), 2));
    new_run();
    menu();
    for (int b = 1; b <= 7; ++b) EXPECT_EQ(shown("/Tienda/B" + std::to_string(b)), b != 4 && b != 2) << b;
    EXPECT_EQ(get<ComprarArmas>("/ControlJuego")->Contador, 2);
}

// A counter of 21 is one past the last index, 20, of a full list.
TEST_F(FlowTest, AFullListRefusesThePurchaseBeforeTakingCoins) {
    std::vector<int> full(21);
    for (int i = 0; i < 21; ++i) full[static_cast<size_t>(i)] = i + 1;
    write_file(ProgressFileFormat::encode(DatosAGuardar(0, 900, full, 21)));
    menu();
    ComprarArmas* shop = get<ComprarArmas>("/ControlJuego");
    shop->RecibirCodigo(3);
    shop->comprarArma(100);
    EXPECT_EQ(ControlJuego::Monedas, 900);
    EXPECT_NE(tw->errors().find("no queda sitio"), std::string::npos);
}

TEST_F(FlowTest, CarouselSequences) {
    menu();
    SliderArmas* s = get<SliderArmas>("/Tienda/Carrusel");
    struct Case {
        std::string presses;  // n: next, p: previous
        int shown;
    };
    const std::vector<Case> cases = {{"", 0},    {"n", 1},  {"nn", 2},  {"nnn", 0}, {"p", 2},
                                     {"nnp", 1}, {"pp", 1}, {"ppp", 0}, {"npn", 1}, {"nnnp", 2}};
    for (const Case& c : cases) {
        // Returns the carousel to image 0, so no case depends on where the last one stopped. Both
        // directions wrap over three images: "nnnp" goes 1, 2, 0, 2.
        s->CargarImagen();
        for (const char k : c.presses) k == 'n' ? s->Siguiente() : s->Anterior();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown("/Tienda/A" + std::to_string(i)), i == c.shown) << c.presses << " " << i;
            EXPECT_EQ(shown("/Tienda/C" + std::to_string(i)), i == c.shown) << c.presses << " " << i;
        }
    }
}

TEST_F(FlowTest, PauseResumeRestartAndBackToTheMenu) {
    level(2);
    PAUSA* p = get<PAUSA>("/Pausa");
    p->DesactivarPausa();  // without a pause before it
    EXPECT_FALSE(shown("/Pausa/Panel"));
    EXPECT_EQ(world().time().scale(), 1.0f);
    p->ActivarPausa();
    EXPECT_TRUE(shown("/Pausa/Panel"));
    EXPECT_EQ(world().time().scale(), 0.0f);
    p->DesactivarPausa();
    EXPECT_TRUE(tw->logged("Has desasido la pausa"));
    EXPECT_FALSE(shown("/Pausa/Panel"));
    EXPECT_EQ(world().time().scale(), 1.0f);

    p->ActivarPausa();
    p->reiniciarJuego();
    frames_until_scene("Nivel2");
    EXPECT_EQ(world().time().scale(), 0.0f);  // the level's player logic restarts time
    EXPECT_FALSE(shown("/Pausa/Panel"));

    // Fetched again because the restart replaced the scene that owned the old component.
    p = get<PAUSA>("/Pausa");
    p->ActivarPausa();
    p->volverMenu();
    EXPECT_TRUE(tw->logged("vas a volver al menu"));
    frames_until_scene("MainMenu");
    tw->frames(1);
    EXPECT_EQ(world().time().scale(), 1.0f);
}

}  // namespace
}  // namespace flow_test
