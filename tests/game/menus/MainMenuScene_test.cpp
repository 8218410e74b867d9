// The shipped main menu (assets/scenes/MainMenu.json), loaded headless and driven through
// the automation console as a player would press it: panels, shop, coin advert, level
// and episode choice, exit. The level scenes are left out of the asset folders here, so
// starting an episode shows the request and then the refusal of a missing scene.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "game/flow/CargarGuardar.h"
#include "game/flow/ComprarArmas.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "game/flow/ProgressFileFormat.h"
#include "game/menus/ControladorSonido.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/Console.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/flow/SavedProgress.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using horda::ConsoleResult;

class MainMenuScene : public ::testing::Test {
protected:
    MainMenuScene() { new_run(); }

    // A new start of the app; the progress file is kept.
    void new_run() {
        console.reset();
        if (tw) {
            tw->restart_app();
        } else {
            reset_run_state();
            horda::RuntimeOptions o;
            o.data_dir = data_dir;
            tw = std::make_unique<horda::test::TestWorld>(o);
        }
        // Only the menu's own scene, the settings screen it places, and the generated sounds it plays.
        const fs::path scenes = fs::path(data_dir) / "assets" / "scenes";
        const fs::path prefabs = fs::path(data_dir) / "assets" / "prefabs";
        fs::create_directories(scenes);
        fs::create_directories(prefabs);
        fs::copy_file(fs::path(HORDA_SOURCE_ASSETS) / "scenes" / "MainMenu.json", scenes / "MainMenu.json",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(HORDA_SOURCE_ASSETS) / "prefabs" / "PanelAjustes.json",
                      prefabs / "PanelAjustes.json", fs::copy_options::overwrite_existing);
        tw->world().assets().roots = {(fs::path(data_dir) / "assets").string(), HORDA_BUILD_ASSETS};
        console = std::make_unique<horda::Console>(tw->world(), [this](float dt) { tw->world().frame(dt); });
    }
    ~MainMenuScene() override {
        console.reset();
        tw.reset();
    }

    // Runs a console line that must succeed and returns what it printed.
    std::string run(const std::string& line) {
        const ConsoleResult r = console->execute(line);
        EXPECT_TRUE(r.ok) << line << " -> " << r.text;
        return r.text;
    }
    void menu() {
        run("load MainMenu");
        run("frames 1");
    }
    bool active(const std::string& path) { return run("active " + path) == "true"; }
    void coins(int n) { run("static ControlJuego.Monedas " + std::to_string(n)); }
    std::string shown_coins() { return run("text /UI/Cabecera/Monedas/Valor"); }
    DatosAGuardar saved() { return read_saved_progress(data_dir + "/datos.dat"); }
    ControlJuego* control() {
        horda::SceneObject* o = tw->find("/ControlJuego");
        return o ? o->get_component<ControlJuego>() : nullptr;
    }
    // Opens the level panel of level k from the main menu.
    void open_level(int k) {
        run("click /UI/Principal/Jugar");
        for (int i = 1; i < k; ++i) run("click /UI/Escenarios/Paginas/Siguiente");
        run("click /UI/Escenarios/Paginas/Pagina" + std::to_string(k) + "/Tarjeta");
        ASSERT_TRUE(active("/UI/Nivel" + std::to_string(k)));
    }

    const horda::test::TempDir temp{"horda-menu"};
    const std::string data_dir = temp.str();
    std::unique_ptr<horda::test::TestWorld> tw;
    std::unique_ptr<horda::Console> console;
};

// The shop's round ends with the pistol, which is everyone's: only its entry says so and
// offers nothing to buy; every card is opaque over the menu's backdrop.
TEST_F(MainMenuScene, TheShopShowsThePistolAsEveryonesAndItsCardsHideTheBackdrop) {
    menu();
    run("click /UI/Principal/Tienda");
    run("frames 1");
    const std::string texto = "Your pistol is always with you.";
    for (int paso = 0; paso < 7; ++paso) {
        SCOPED_TRACE(paso);
        const bool pistola = active("/UI/Tienda/Fichas/Ficha0");
        EXPECT_EQ(pistola, paso == 6);
        bool dicho = false;
        for (horda::Component* c : tw->world().components())
            if (auto* t = dynamic_cast<horda::Text*>(c);
                t && t->text == texto && t->object().active_in_hierarchy())
                dicho = true;
        EXPECT_EQ(dicho, pistola);
        run("click /UI/Tienda/Vitrina/Siguiente");
    }
    EXPECT_FALSE(tw->find("/UI/Tienda/Fichas/Ficha0/Comprar"));
    EXPECT_EQ(run("text /UI/Tienda/Fichas/Ficha0/Comprada/Texto"), "OWNED");
    for (const char* f : {"Ficha0", "Ficha1", "Ficha2", "Ficha3", "Ficha4", "Ficha5", "Ficha6"})
        EXPECT_EQ(tw->get<horda::Image>(std::string("/UI/Tienda/Fichas/") + f)->color.a, 1.0f) << f;
}

TEST_F(MainMenuScene, TheShopSellsWithEnoughCoinsAndSaysSoWithTooFew) {
    menu();
    EXPECT_EQ(shown_coins(), "0");
    run("click /UI/Principal/Tienda");
    run("frames 1");  // the carousel starts on its first weapon
    EXPECT_TRUE(active("/UI/Tienda"));
    EXPECT_FALSE(active("/UI/Principal"));
    EXPECT_TRUE(active("/UI/Cabecera/Monedas"));  // the coins stay in sight in the shop
    EXPECT_TRUE(active("/UI/Tienda/Fichas/Ficha1"));

    // The shotgun (code 2) costs 1500: exactly enough.
    coins(1500);
    run("click /UI/Tienda/Vitrina/Siguiente");
    EXPECT_FALSE(active("/UI/Tienda/Fichas/Ficha1"));
    ASSERT_TRUE(active("/UI/Tienda/Fichas/Ficha2"));
    EXPECT_TRUE(active("/UI/Tienda/Vitrina/Fotos/Foto2"));
    EXPECT_EQ(run("text /UI/Tienda/Fichas/Ficha2/Comprar/Precio"), "1500");
    run("click /UI/Tienda/Fichas/Ficha2/Comprar");
    EXPECT_EQ(ControlJuego::Monedas, 0);
    EXPECT_EQ(shown_coins(), "0");
    EXPECT_FALSE(active("/UI/Tienda/Fichas/Ficha2/Comprar"));
    EXPECT_TRUE(active("/UI/Tienda/Fichas/Ficha2/Comprada"));
    EXPECT_FALSE(active("/UI/Tienda/Mensaje"));
    run("frames 1");  // the purchase's saves are written at the end of the frame
    std::vector<int32_t> owned(ControlJuego::kSlots, 0);
    owned[0] = 2;
    EXPECT_EQ(saved().ArmasCompradas, owned);
    EXPECT_EQ(saved().contadorArma, 1);

    // The sniper rifle (code 4) costs 4000: one coin short.
    coins(3999);
    run("click /UI/Tienda/Vitrina/Siguiente");
    run("click /UI/Tienda/Vitrina/Siguiente");
    ASSERT_TRUE(active("/UI/Tienda/Fichas/Ficha4"));
    run("click /UI/Tienda/Fichas/Ficha4/Comprar");
    EXPECT_TRUE(active("/UI/Tienda/Mensaje"));
    EXPECT_EQ(run("text /UI/Tienda/Mensaje/Texto"), "NOT ENOUGH COINS");
    EXPECT_EQ(ControlJuego::Monedas, 3999);
    EXPECT_TRUE(active("/UI/Tienda/Fichas/Ficha4/Comprar"));
    run("wait 1.9");
    EXPECT_TRUE(active("/UI/Tienda/Mensaje"));
    run("wait 0.2");
    EXPECT_FALSE(active("/UI/Tienda/Mensaje"));
    EXPECT_EQ(saved().monedas, 0);  // nothing saved by the refusal

    // Owned stays owned on the next start of the game.
    run("click /UI/Tienda/Volver");
    EXPECT_TRUE(active("/UI/Principal"));
    new_run();
    menu();
    run("click /UI/Principal/Tienda");
    run("frames 1");
    run("click /UI/Tienda/Vitrina/Siguiente");
    EXPECT_FALSE(active("/UI/Tienda/Fichas/Ficha2/Comprar"));
    EXPECT_TRUE(active("/UI/Tienda/Fichas/Ficha2/Comprada"));
}

TEST_F(MainMenuScene, EpisodeOneOfLevelOneAsksForNivel1AndAMissingSceneLeavesTheMenuUsable) {
    menu();
    open_level(1);
    EXPECT_FALSE(active("/UI/Escenarios"));
    EXPECT_EQ(run("text /UI/Nivel1/Episodios/E1/Numero"), "1");
    EXPECT_EQ(run("text /UI/Nivel1/Episodios/E1/Zombis"), "12 ZOMBIES");
    EXPECT_FALSE(active("/UI/Nivel1/Episodios/E1/Candado"));
    EXPECT_TRUE(active("/UI/Nivel1/Episodios/E2/Candado"));
    EXPECT_FALSE(console->execute("click /UI/Nivel1/Episodios/E2").ok);  // locked

    run("click /UI/Nivel1/Episodios/E1");
    EXPECT_EQ(Datos::datos->Episodio, 1);
    EXPECT_EQ(Datos::datos->Cantidad, 3);
    EXPECT_EQ(ControlJuego::recibirNivel, 1);
    ASSERT_TRUE(control()->syno);
    EXPECT_EQ(control()->syno->scene, "Nivel1");

    // This folder has no Nivel1: the load is refused with the file named, the loading
    // image goes again and the menu goes on.
    EXPECT_TRUE(control()->syno->failed);
    EXPECT_NE(tw->errors().find("no scene named 'Nivel1' (scenes/Nivel1.json)"), std::string::npos)
        << tw->errors();
    run("frames 3");
    EXPECT_EQ(run("scene"), "MainMenu");
    EXPECT_FALSE(active("/Carga"));
    run("click /UI/Nivel1/Volver");
    EXPECT_TRUE(active("/UI/Escenarios"));
}

TEST_F(MainMenuScene, EpisodesOpenWithTheEpisodesWon) {
    struct Case {
        int won;   // nivelesDesbloqueados in the progress file
        int open;  // episodes 1..open are open
        int next;  // the carrier's episode, marked NEXT
    };
    for (const Case c : {Case{0, 1, 1}, Case{3, 4, 4}, Case{5, 6, 6}, Case{19, 20, 20}, Case{20, 20, 20},
                         Case{25, 20, 20}}) {
        new_run();
        CargarGuardar::primeravez = false;  // the run's progress, as if read from the file
        ControlJuego::nivelesDesbloqueados = c.won;
        menu();
        run("set /Datos Datos.Episodio " + std::to_string(c.next));
        for (int e = 1; e <= 20; ++e) {
            const int k = (e - 1) / 5 + 1, i = (e - 1) % 5 + 1;
            const std::string b = "/UI/Nivel" + std::to_string(k) + "/Episodios/E" + std::to_string(i);
            EXPECT_EQ(tw->find(b)->get_component<horda::Button>()->interactable, e <= c.open)
                << c.won << " " << b;
            EXPECT_EQ(tw->find(b + "/Candado")->active_self(), e > c.open) << c.won << " " << b;
            // Each level climbs from a first episode a casual player wins: 12, 16, 20, 20 zombies.
            EXPECT_EQ(run("text " + b + "/Zombis"),
                      std::to_string(4 * (2 + std::min(k - 1, 2) + i)) + " ZOMBIES");
        }
        const int k = (c.next - 1) / 5 + 1;
        open_level(k);
        run("frames 1");
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(active("/UI/Nivel" + std::to_string(k) + "/Episodios/Marca" + std::to_string(i)),
                      (k - 1) * 5 + i == c.next)
                << c.won;
    }
}

TEST_F(MainMenuScene, BackInTheMenuTheEpisodeButtonsReachTheCarrierThatSurvived) {
    menu();
    Datos* carrier = Datos::datos.get();
    ControlJuego::nivelesDesbloqueados = 2;
    menu();  // a second arrival: the scene's own "Datos" removes itself
    ASSERT_EQ(Datos::datos.get(), carrier);
    open_level(1);
    run("click /UI/Nivel1/Episodios/E3");
    EXPECT_EQ(carrier->Episodio, 3);
    EXPECT_EQ(carrier->Cantidad, 5);
    EXPECT_EQ(control()->syno->scene, "Nivel1");
}

TEST_F(MainMenuScene, LevelsPagesCreditsExitTheCoinAdvertAndTheMusic) {
    menu();
    // The music holder found its source, which loops the menu music.
    const horda::AudioSource* musica =
        tw->find("/Musica")->get_component<ControladorSonido>()->sonidosFondo.get();
    ASSERT_NE(musica, nullptr);
    EXPECT_TRUE(musica->is_playing());
    EXPECT_TRUE(musica->loop);

    // The coin advert pays once, saved.
    run("ad finished");
    run("click /UI/Cabecera/Anuncio");
    run("frames 2");
    EXPECT_EQ(shown_coins(), "1000");
    EXPECT_EQ(saved().monedas, 1000);

    // The level pages wrap both ways; every level is there to play (nothing "coming").
    run("click /UI/Principal/Jugar");
    EXPECT_TRUE(active("/UI/Escenarios/Paginas/Pagina1"));
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(run("exists /UI/Escenarios/Paginas/Pagina" + std::to_string(k) + "/Tarjeta/Pronto"),
                  "false")
            << k;
    run("click /UI/Escenarios/Paginas/Anterior");
    EXPECT_TRUE(active("/UI/Escenarios/Paginas/Pagina4"));
    run("click /UI/Escenarios/Paginas/Siguiente");
    EXPECT_TRUE(active("/UI/Escenarios/Paginas/Pagina1"));
    run("click /UI/Escenarios/Volver");
    EXPECT_TRUE(active("/UI/Principal"));

    // Credits: three pages and a link through the safe opener.
    run("click /UI/Principal/Creditos");
    EXPECT_TRUE(active("/UI/Creditos"));
    run("click /UI/Creditos/Marco/Siguiente");
    run("click /UI/Creditos/Marco/Siguiente");
    run("click /UI/Creditos/Marco/Paginas/Pagina3/Web");
    EXPECT_EQ(tw->world().app().opened_links, std::vector<std::string>{"https://horda.example/"});
    run("click /UI/Creditos/Marco/Cerrar");
    EXPECT_FALSE(active("/UI/Creditos"));

    // Exit asks first.
    run("click /UI/Principal/Salir");
    EXPECT_TRUE(active("/UI/Salir"));
    run("click /UI/Salir/Marco/No");
    EXPECT_FALSE(active("/UI/Salir"));
    EXPECT_FALSE(tw->world().app().quit_requested);
    run("click /UI/Principal/Salir");
    run("click /UI/Salir/Marco/Si");
    EXPECT_TRUE(tw->world().app().quit_requested);
}

// Every button of every panel, on a desktop window, a phone with a notch and tablets: inside
// the safe area, tall enough for a thumb, and not covering another button; every label
// fits across its rectangle.
struct Screen {
    const char* name;
    int w, h;
    float sx, sw;  // safe area across (the notch side); full height
};

class MainMenuLayout : public MainMenuScene, public ::testing::WithParamInterface<Screen> {};

TEST_P(MainMenuLayout, ButtonsAreInsideTheSafeAreaBigAndApart) {
    const Screen s = GetParam();
    horda::AppServices& app = tw->world().app();
    app.screen_width = s.w;
    app.screen_height = s.h;
    app.safe_x = s.sx;
    app.safe_y = 0;
    app.safe_w = s.sw;
    app.safe_h = static_cast<float>(s.h);
    CargarGuardar::primeravez = false;
    ControlJuego::nivelesDesbloqueados = 20;  // every button open
    ControlJuego::Monedas = 999999;           // the widest coin count the counter has room for
    menu();
    const char* panels[] = {"Principal", "Escenarios", "Nivel1", "Nivel4", "Tienda", "Creditos", "Salir"};
    for (const char* panel : panels) {
        horda::SceneObject* ui = tw->find("/UI");
        for (const auto& child : ui->children())
            if (child->name() != "Cabecera") child->set_active(child->name() == panel);
        run("frames 1");  // the carousels show their first page
        std::vector<std::pair<std::string, horda::UiRect>> buttons;
        for (horda::Button* b : ui->get_components_in_children<horda::Button>()) {
            if (!b->object().active_in_hierarchy()) continue;
            const horda::UiRect r = b->object().get_component<horda::RectTransform>()->world_rect();
            const std::string path = b->object().path();
            EXPECT_GE(r.min.x, s.sx - 0.5f) << panel << " " << path;
            EXPECT_LE(r.max.x, s.sx + s.sw + 0.5f) << panel << " " << path;
            EXPECT_GE(r.min.y, -0.5f) << panel << " " << path;
            EXPECT_LE(r.max.y, s.h + 0.5f) << panel << " " << path;
            EXPECT_GE(r.size().y, 0.115f * s.h) << panel << " " << path;
            EXPECT_GE(r.size().x, 0.115f * s.h) << panel << " " << path;
            for (const auto& [other, o] : buttons) {
                const bool overlap =
                    r.min.x < o.max.x && o.min.x < r.max.x && r.min.y < o.max.y && o.min.y < r.max.y;
                EXPECT_FALSE(overlap) << panel << ": " << path << " covers " << other;
            }
            buttons.emplace_back(path, r);
        }
        EXPECT_GE(buttons.size(), 3u) << panel;
        // Every label fits across its rectangle.
        const horda::Font* font = horda::Font::default_font();
        ASSERT_NE(font, nullptr) << horda::Font::default_font_error();
        for (horda::Text* t : ui->get_components_in_children<horda::Text>()) {
            if (!t->object().active_in_hierarchy() || t->text.empty()) continue;
            const float room = t->object().get_component<horda::RectTransform>()->size().x;
            EXPECT_LE(font->measure(t->text, t->font_size).x, room + 1) << panel << " " << t->object().path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuLayout,
                         ::testing::Values(Screen{"Desktop", 1280, 720, 0, 1280},
                                           Screen{"NotchedPhone", 2340, 1080, 96, 2148},
                                           Screen{"Tablet4by3", 2048, 1536, 0, 2048},
                                           Screen{"Tablet16by10", 2560, 1600, 0, 2560}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
