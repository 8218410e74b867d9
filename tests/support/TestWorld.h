#pragma once
// A headless World for tests: null render and audio, real physics and navigation,
// a fresh data directory (removed with the object; a folder given in the options is the
// caller's and stays), tests/fixtures searched first for assets, and a clock the test owns
// (fixed frame time).
#include <optional>
#include <string>

#include "game/flow/RunState.h"
#include "game/register.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/TempDir.h"

namespace horda::test {

class TestWorld {
public:
    explicit TestWorld(RuntimeOptions options = {});
    ~TestWorld();

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    const std::string& data_dir() const { return data_dir_; }

    // A new start of the app in this process: the world goes, the game's statics start
    // over (reset_run_state), and a new world opens on the same data folder, so the
    // progress file is kept. References into the old world are gone.
    void restart_app();

    // Loads a scene from JSON text at once (creation steps run); throws LoadError.
    void load_text(const std::string& json, const std::string& name = "Test");
    // Loads a scene file at once (tests/fixtures/scenes/NAME.json or the game's assets).
    void load(const std::string& name);
    void frames(int n = 1);
    // Runs frames until `seconds` of unscaled time have passed.
    void run_for(float seconds);
    void set_dt(float dt) { dt_ = dt; }
    float dt() const { return dt_; }

    SceneObject* find(const std::string& path) const { return world_->find_path(path); }
    template <class T>
    T* get(const std::string& path) const {
        SceneObject* o = find(path);
        return o ? o->get_component<T>() : nullptr;
    }
    bool logged(const std::string& line) const { return world_->log().contains(line); }
    // Every error line logged so far, joined by newlines ("" when none).
    std::string errors() const;
    // How many error lines were logged so far.
    size_t error_count() const;

private:
    void open_world();

    RuntimeOptions options_;
    std::optional<TempDir> own_data_dir_;
    std::string data_dir_;
    std::unique_ptr<World> world_;
    float dt_ = 1.0f / 30.0f;
};

}  // namespace horda::test
