#pragma once
// A headless run of the whole game driven through the console, as a script drives it:
// progression state as at app start, a new world with a data directory of its own, and
// `run`, one console command that must succeed. `new_run` is a restart of the app that
// keeps the progress file.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/CargarGuardar.h"
#include "game/flow/ComprarArmas.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "platform/automation/Console.h"
#include "platform/core/Files.h"
#include "tests/support/TestWorld.h"

namespace horda::test {

class JuegoPorConsola : public ::testing::Test {
protected:
    JuegoPorConsola() { new_run(); }

    void new_run() {
        console.reset();
        if (tw) {
            tw->restart_app();
        } else {
            reset_run_state();
            tw = std::make_unique<TestWorld>();
        }
        console = std::make_unique<Console>(tw->world(), [this](float dt) { tw->world().frame(dt); });
    }
    std::string file_path() const { return tw->data_dir() + "/datos.dat"; }

    std::string run(const std::string& command) {
        const ConsoleResult r = console->execute(command);
        EXPECT_TRUE(r.ok) << command << ": " << r.text;
        return r.text;
    }

    // In a level: pause, open the settings screen and, when given, one of its pages
    // ("Hud", "Video"...).
    void ajustes_en_pausa(const std::string& pagina = "") {
        run("click /HUD/BotonPausa");
        run("frames 1");
        run("click /HUD/PanelPausa/BotonAjustes");
        run("frames 1");
        if (pagina.empty()) return;
        run("click /HUD/PanelPausa/Ajustes/Marco/Pestana" + pagina);
        run("frames 1");
    }

    std::unique_ptr<TestWorld> tw;
    std::unique_ptr<Console> console;
};

}  // namespace horda::test
