// The UI monkey: random taps, finger drags, clicks, wheel steps and keys over the menu
// and level 1, frame after frame. Every few hundred frames a player tries to get back to
// the main menu the way a player would (close an advert, pause, press the button that
// leads to the menu) and must always get there, to a menu that is not frozen or hidden
// behind a loading screen. HORDA_MONKEY_FRAMES sets the number of frames (a long run by
// hand); the short run is part of `make test`.
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "tests/e2e/JuegoPorConsola.h"

namespace horda::test {
namespace {

constexpr int kDefaultFrames = 10000;
constexpr int kFramesBetweenChecks = 500;

class Monkey : public JuegoPorConsola {
protected:
    // The first active, interactable button whose click calls one of `ops`.
    Button* find_button(const std::set<std::string>& ops, bool level_only = false) {
        for (Component* c : tw->world().components()) {
            auto* b = dynamic_cast<Button*>(c);
            if (!b || b->pending_destroy() || !b->interactable || !b->enabled() ||
                !b->object().active_in_hierarchy())
                continue;
            for (const Binding& call : b->on_click) {
                if (!call.op || !ops.count(call.op->name)) continue;
                if (level_only && std::holds_alternative<int>(call.arg) && std::get<int>(call.arg) == 0)
                    continue;
                return b;
            }
        }
        return nullptr;
    }
    std::string scene() { return run("scene"); }

    // Lets go of everything the monkey holds.
    void release_all() {
        for (int id : fingers) run("touch up " + std::to_string(id) + " 10 10");
        fingers.clear();
        for (const std::string& k : keys_down) run("key \"" + k + "\" up");
        keys_down.clear();
        for (int b = 0; b < 3; ++b) run("mouse button " + std::to_string(b) + " up");
        run("frames 1");
    }

    // What a player does to get back to the main menu; fails the test when it cannot.
    void back_to_menu(int frame) {
        release_all();
        for (int attempt = 0; attempt < 30; ++attempt) {
            if (!tw->world().load_pending() && scene() == "MainMenu") {
                run("frames 5");
                ControlJuego* control = ControlJuego::controlador.get();
                ASSERT_NE(control, nullptr);
                EXPECT_FALSE(control->imagenCarga && control->imagenCarga->active_in_hierarchy())
                    << "frame " << frame << ": the menu is hidden behind its loading screen";
                EXPECT_GT(tw->world().time().scale(), 0.0f) << "frame " << frame << ": the menu is frozen";
                ++returns;
                return;
            }
            if (tw->world().load_pending()) {
                run("frames 10");
            } else if (Button* b = find_button({"close", "skip"})) {
                run("click " + b->object().path());
                run("frames 2");
            } else if (Button* b = find_button({"volverMenu", "volverMe", "VolverAlMenu"})) {
                run("click " + b->object().path());
                run("frames 10");
            } else {
                run("key escape down");
                run("frames 1");
                run("key escape up");
                run("frames 2");
            }
        }
        FAIL() << "frame " << frame << ": no way back to the menu from scene " << scene();
    }

    // Into level 1 the way the menu offers it (an episode button), else through the game
    // controller as the menu's button would.
    void into_the_level() {
        run("frames 2");
        for (const std::string path : {"/UI/Principal/Jugar", "/UI/Escenarios/Paginas/Pagina1/Tarjeta"}) {
            if (run("active " + path) != "true") continue;
            run("click " + path);
            run("frames 2");
        }
        if (Button* b = find_button({"CambiarNivel", "ClickCarga"}, true)) run("click " + b->object().path());
        else run("call /ControlJuego ControlJuego.CambiarNivel 1");
        for (int i = 0; i < 30 && scene() != "Nivel1"; ++i) run("frames 10");
        ASSERT_EQ(scene(), "Nivel1");
        ++levels;
    }

    // One random input; the coordinates cover the whole screen, the notch corners too.
    void poke(std::mt19937& rng) {
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        const std::string x = std::to_string(pick(1280)), y = std::to_string(pick(720));
        switch (pick(9)) {
            case 0:
            case 1: {  // a tap or the start of a drag
                const int id = 1 + pick(3);
                if (fingers.count(id)) {
                    run("touch up " + std::to_string(id) + " " + x + " " + y);
                    fingers.erase(id);
                } else {
                    run("touch down " + std::to_string(id) + " " + x + " " + y);
                    fingers.insert(id);
                }
                break;
            }
            case 2:
                if (!fingers.empty())
                    run("touch move " + std::to_string(*fingers.begin()) + " " + x + " " + y);
                break;
            case 3:
                run("mouse move " + std::to_string(pick(200) - 100) + " " + std::to_string(pick(200) - 100));
                break;
            case 4: {
                const std::string b = std::to_string(pick(3));
                run("mouse button " + b + (pick(2) ? " down" : " up"));
                break;
            }
            case 5: run("mouse wheel " + std::to_string(pick(2) ? 1 : -1)); break;
            default: {
                static const char* names[] = {"w", "a", "s", "d", "up", "left",   "space",      "escape", "r",
                                              "1", "2", "3", "4", "5",  "return", "left shift", "tab"};
                const std::string k = names[pick(static_cast<int>(std::size(names)))];
                const bool down = !keys_down.count(k);
                run("key \"" + k + "\" " + (down ? "down" : "up"));
                if (down) keys_down.insert(k);
                else keys_down.erase(k);
            }
        }
    }

    std::set<int> fingers;
    std::set<std::string> keys_down;
    int returns = 0, levels = 0;
};

TEST_F(Monkey, APlayerCanAlwaysGetBackToTheMenu) {
    const char* env = std::getenv("HORDA_MONKEY_FRAMES");
    const int total = env ? std::atoi(env) : kDefaultFrames;
    std::mt19937 rng(15);
    run("load MainMenu");
    run("frames 2");
    ControlJuego::Monedas = 20000;  // the shop's buttons do something too
    for (int frame = 0; frame < total; ++frame) {
        const int events = std::uniform_int_distribution<int>(0, 3)(rng);
        for (int e = 0; e < events; ++e) poke(rng);
        run("frames 1");
        if (HasFatalFailure()) return;
        if ((frame + 1) % kFramesBetweenChecks == 0) {
            back_to_menu(frame);
            if (HasFatalFailure()) return;
            if (std::uniform_int_distribution<int>(0, 2)(rng) != 0) into_the_level();
            if (HasFatalFailure()) return;
        }
    }
    back_to_menu(total);
    std::printf("%d frames of random input, %d visits to level 1, back to the menu %d times\n", total, levels,
                returns);
}

}  // namespace
}  // namespace horda::test
