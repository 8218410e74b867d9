// Menu panels, level selection, page carousels and links.
#include "game/menus/ControladorPaneles.h"
#include "game/menus/Enlaces.h"
#include "game/menus/Paneles.h"
#include "tests/game/flow/FlowTest.h"

namespace flow_test {
namespace {

TEST_F(FlowTest, LevelSelectionStartsTheLowestFlaggedLevel) {
    struct Case {
        std::vector<std::string> ops;
        std::string scene;  // "" when nothing loads
    };
    const std::vector<Case> cases = {
        {{"Escenario3", "CargarNivel"}, "Nivel3"},
        {{"Escenario3", "DesactivarPanelNiveles", "Escenario1", "CargarNivel"}, "Nivel1"},
        {{"Escenario2", "Escenario1", "CargarNivel"}, "Nivel1"},
        {{"CargarNivel"}, ""},
    };
    // Each case starts with a new run and a freshly loaded menu, so a level picked in one case
    // cannot leak into the next. The menu pointer is fetched again each time for the same reason.
    for (const Case& c : cases) {
        new_run();
        menu();
        ControladorPaneles* m = get<ControladorPaneles>("/Menu");
        const horda::TypeInfo* t = horda::Registry::instance().find("ControladorPaneles");
        // Calls go by name through the type registry. The result of find_op is dereferenced
        // unchecked, so every name in the table must be a registered op.
        for (const auto& op : c.ops) t->find_op(op)->call(*m, horda::Value{});
        tw->frames(1);
        if (c.scene.empty()) {
            // With no level chosen, CargarNivel must neither queue a load nor set the level
            // number.
            EXPECT_FALSE(world().load_pending());
            EXPECT_EQ(ControlJuego::recibirNivel, 0);
        } else {
            frames_until_scene(c.scene);
        }
    }
}

TEST_F(FlowTest, LevelPanelsOpenCloseAndReopen) {
    menu();
    ControladorPaneles* m = get<ControladorPaneles>("/Menu");
    m->Escenario2();
    EXPECT_TRUE(tw->logged("has entrado al nivel 2"));
    EXPECT_EQ(m->codigoNivel, 2);
    EXPECT_TRUE(shown("/Paneles/N2"));
    m->DesactivarPanelNiveles();
    EXPECT_FALSE(shown("/Paneles/N2"));
    // Once N2 has been closed, ActivarPanelNiveles alone must not bring it back.
    m->ActivarPanelNiveles();
    EXPECT_FALSE(shown("/Paneles/N2"));
    m->ActivarPanelShooping();
    EXPECT_FALSE(shown("/Paneles/Principal"));
    EXPECT_TRUE(shown("/Paneles/Tienda"));
    m->DesactivarPanelShooping();
    EXPECT_TRUE(shown("/Paneles/Principal"));
    EXPECT_FALSE(shown("/Paneles/Tienda"));
    m->Salir();
    EXPECT_TRUE(world().app().quit_requested);
}

TEST_F(FlowTest, PageCarouselWrapsBothWays) {
    menu();
    Paneles* p = get<Paneles>("/Paginas");
    for (const auto& [presses, page] : std::vector<std::pair<std::string, int>>{
             {"nnn", 0}, {"p", 2}, {"nnp", 1}, {"pppp", 2}, {"npnp", 0}, {"nn", 2}}) {
        // Goes back to page 0 before each sequence. "nnp" expects 1 (0, 1, 2, 1); carried on from
        // the 2 that "p" leaves, it would end on 0.
        p->CargarImagen();
        for (const char k : presses) k == 'n' ? p->Siguiente() : p->Anterior();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown("/Paginas/P" + std::to_string(i)), i == page) << presses;
    }
    // With a single page, both directions wrap onto it, so P0 stays shown after every press.
    p->niveles.resize(1);
    p->CargarImagen();
    for (const char k : std::string("npnp")) {
        k == 'n' ? p->Siguiente() : p->Anterior();
        EXPECT_TRUE(shown("/Paginas/P0"));
    }
    p->niveles.clear();
    p->Siguiente();
    p->Anterior();  // nothing to page: nothing happens
}

TEST_F(FlowTest, LinksGoThroughTheSafeOpener) {
    menu();
    Enlaces* e = get<Enlaces>("/Menu");
    for (const std::string url : {"https://example.org/horda", "mailto:equipo@example.org",
                                  "file:///etc/passwd", "javascript:alert(1)", "http://a b"}) {
        e->EnlaceBoton(url);
    }
    // Comparing the whole list checks the order and also that the file, javascript and malformed
    // http links were dropped.
    EXPECT_EQ(world().app().opened_links,
              (std::vector<std::string>{"https://example.org/horda", "mailto:equipo@example.org"}));
}

}  // namespace
}  // namespace flow_test
