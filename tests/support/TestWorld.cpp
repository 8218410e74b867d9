/*
 * Fills in test defaults for the runtime options, opens a world from them and drives it frame by
 * frame. The completed options are kept, so restart_app() can build a second world with the same
 * folder, roots and seed. Loading, stepping and log queries all go to the current world.
 */
#include "tests/support/TestWorld.h"

namespace horda::test {

TestWorld::TestWorld(RuntimeOptions options) {
    if (options.data_dir.empty()) own_data_dir_.emplace("horda-test");
    data_dir_ = own_data_dir_ ? own_data_dir_->str() : options.data_dir;
    options.data_dir = data_dir_;
    options.headless = true;
    // The fixtures folder leads the list and the caller's roots follow in their own order.
    std::vector<std::string> roots{HORDA_TEST_FIXTURES};
    roots.insert(roots.end(), options.extra_asset_roots.begin(), options.extra_asset_roots.end());
    options.extra_asset_roots = std::move(roots);
    if (!options.register_game) options.register_game = register_game_types;
    if (!options.install_game) options.install_game = install_game_services;
    if (!options.seed) options.seed = 12345;
    options_ = std::move(options);
    open_world();
}

void TestWorld::open_world() {
    world_ = create_world(options_);
    world_->log().set_quiet_errors(true);
}

void TestWorld::restart_app() {
    // The old world is destroyed before the statics are reset, so its teardown cannot touch the
    // fresh state.
    world_.reset();
    reset_run_state();
    open_world();
}

TestWorld::~TestWorld() { world_.reset(); }

void TestWorld::load_text(const std::string& json, const std::string& name) {
    world_->load_scene_from_text(name, json);
}

void TestWorld::load(const std::string& name) { world_->load_scene_now(name); }

void TestWorld::frames(int n) {
    for (int i = 0; i < n; ++i) world_->frame(dt_);
}

void TestWorld::run_for(float seconds) {
    // The small tolerance keeps a clock that rounds just below the target from costing an extra
    // frame.
    const double until = world_->time().unscaled_time() + seconds - 1e-6;
    while (world_->time().unscaled_time() < until) world_->frame(dt_);
}

std::string TestWorld::errors() const {
    std::string out;
    for (const auto& l : world_->log().lines())
        if (l.rfind("error: ", 0) == 0) out += (out.empty() ? "" : "\n") + l;
    return out;
}

size_t TestWorld::error_count() const {
    size_t n = 0;
    for (const auto& l : world_->log().lines()) n += l.rfind("error: ", 0) == 0;
    return n;
}

}  // namespace horda::test
