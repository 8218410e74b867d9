#pragma once
// A fresh run of the app for the game flow tests: progression state as at app start,
// a new headless world with its own data directory, and the small fixture scenes of
// tests/fixtures/flow (MainMenu, Nivel1..3).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/CargarGuardar.h"
#include "game/flow/ComprarArmas.h"
#include "game/flow/ControlJuego.h"
#include "game/flow/Datos.h"
#include "game/flow/ProgressFileFormat.h"
#include "game/flow/ProgressWriter.h"
#include "tests/game/flow/SavedProgress.h"
#include "tests/support/TestWorld.h"

namespace flow_test {

using Bytes = std::vector<unsigned char>;

inline std::vector<int> list21(std::vector<int> front) {
    front.resize(ControlJuego::kSlots, 0);
    return front;
}

class FlowTest : public ::testing::Test {
protected:
    FlowTest() { new_run(); }

    // Everything a new start of the app would see, the progress file put back as it was.
    void new_run() {
        if (tw) return tw->restart_app();
        reset_run_state();
        horda::RuntimeOptions o;
        o.extra_asset_roots = {std::string(HORDA_TEST_FIXTURES "/flow")};
        tw = std::make_unique<horda::test::TestWorld>(o);
    }
    horda::World& world() { return tw->world(); }
    std::string path() const { return tw->data_dir() + "/datos.dat"; }
    std::optional<Bytes> file() const { return horda::Files().read(path()); }
    void write_file(const Bytes& b) { ASSERT_EQ(horda::Files().write_atomic(path(), b), ""); }
    // The file as the game reads it (fails the test when it is unreadable).
    DatosAGuardar saved() const { return read_saved_progress(path()); }
    // Loads the menu and runs its first frame (the arrival steps).
    void menu() {
        tw->load("MainMenu");
        tw->frames(1);
    }
    void level(int n) {
        tw->load("Nivel" + std::to_string(n));
        tw->frames(1);
    }
    // Runs frames until the active scene is `name` and no load is pending.
    void frames_until_scene(const std::string& name, int max = 100) {
        for (int i = 0; i < max && (world().load_pending() || world().active_scene_name() != name); ++i)
            tw->frames(1);
        ASSERT_EQ(world().active_scene_name(), name);
    }
    ControlJuego* control() { return tw->get<ControlJuego>("/ControlJuego"); }
    ProgressWriter& writer() { return ProgressWriter::of(world()); }
    bool shown(const std::string& p) {
        horda::SceneObject* o = tw->find(p);
        return o && o->active_self();
    }
    template <class T>
    T* get(const std::string& p) {
        return tw->get<T>(p);
    }
    size_t count_logged(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : tw->world().log().lines()) n += l == line;
        return n;
    }

    std::unique_ptr<horda::test::TestWorld> tw;
};

}  // namespace flow_test
