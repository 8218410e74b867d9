// libFuzzer target: the scene and template reader. Any input, read as a scene file and
// as a template placed by a scene, is loaded or refused with a LoadError that names the
// file; anything else (a crash, another exception, a sanitizer report) is a finding.
// Built by `make fuzz` (clang, ASan, UBSan).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/register.h"
#include "platform/core/World.h"
#include "platform/runtime/Runtime.h"

namespace {

struct Harness {
    std::string scratch;  // holds prefabs/fuzz.json, searched before the game's assets
    std::unique_ptr<horda::World> world;

    Harness() {
        scratch =
            (std::filesystem::temp_directory_path() / ("horda-fuzz-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(scratch + "/prefabs");
        horda::RuntimeOptions o;
        o.headless = true;
        o.data_dir = scratch + "/data";
        o.extra_asset_roots = {scratch};
        o.seed = 1;
        o.register_game = horda::register_game_types;
        o.install_game = horda::install_game_services;
        world = horda::create_world(o);
        world->log().set_quiet_errors(true);
    }
};

// Made once and never destroyed: the world must not outlive the engine's own statics
// (the handle table) at exit. Only the scratch folder is removed then.
Harness& harness() {
    static Harness* h = [] {
        auto* made = new Harness;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(harness().scratch, ec);
        });
        return made;
    }();
    return *h;
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "level data fuzz: %s\n", what.c_str());
    std::abort();
}

// Loads and reports whether it was accepted; a refusal must name `file`.
void load(horda::World& world, const std::string& name, const std::string& text, const std::string& file) {
    try {
        world.load_scene_from_text(name, text, file);
    } catch (const horda::LoadError& e) {
        if (std::string(e.what()).find(file) == std::string::npos)
            fail(std::string("a refusal that does not name ") + file + ": " + e.what());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& h = harness();
    const std::string text(reinterpret_cast<const char*>(data), size);
    load(*h.world, "Fuzz", text, "Fuzz.json");

    std::ofstream(h.scratch + "/prefabs/fuzz.json", std::ios::binary | std::ios::trunc) << text;
    h.world->prefabs().clear();
    load(*h.world, "FuzzPlaced", R"({"objects": [{"name": "Placed", "prefab": "fuzz"}]})", "fuzz.json");
    // Back to an empty scene, so each input starts from the same state.
    h.world->load_scene_from_text("Empty", R"({"objects": []})", "Empty.json");
    return 0;
}
