#pragma once
// Builds a World with every engine type registered and every system installed.
// The game executable and the tests both go through here.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace horda {

struct RuntimeOptions {
    // Null render and audio backends (tests, --headless); physics and navigation are always real.
    bool headless = true;
    // Asset folders searched before the game's own (tests put their fixtures here).
    std::vector<std::string> extra_asset_roots;
    // Persistent data directory; empty: SDL's preferences path (or a temp dir when headless).
    std::string data_dir;
    std::optional<uint64_t> seed;
    bool verbose = false;
    // Screen size in pixels (0: the default 1280 x 720; a window sets its own) and the safe
    // area's insets, so headless and offscreen runs can play a phone's screen.
    int screen_width = 0, screen_height = 0;
    SafeInsets safe_insets;
    // Registers the game's component types (the platform never names game classes).
    std::function<void(Registry&)> register_game;
    // The files the world reads and writes through, made before anything reads one (null:
    // the native files).
    std::function<std::unique_ptr<Files>()> make_files;
    // Installs the game's services in each new world, after the engine's systems.
    std::function<void(World&)> install_game;
};

// Registers the engine's component types and then the game's (once per process each);
// create_world does it first. Enough on its own to describe the level data.
void register_types(const RuntimeOptions& options);

std::unique_ptr<World> create_world(const RuntimeOptions& options);

}  // namespace horda
