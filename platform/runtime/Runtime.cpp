#include "platform/runtime/Runtime.h"

#include <SDL.h>

#include <filesystem>

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/character/CharacterTypes.h"
#include "platform/core/Files.h"
#include "platform/core/GameAssetDirs.h"
#include "platform/editor/LevelEditor.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"

namespace horda {

namespace {

void register_platform_types(Registry& r) {
    (void)r;
    // One line per engine module.
    register_input_types(r);
    register_ui_types(r);
    register_physics_types(r);
    register_navigation_types(r);
    register_audio_types(r);
    register_animation_types(r);
    register_render_types(r);
    register_character_types(r);
    register_editor_types(r);
}

void install_systems(World& world, const RuntimeOptions& options) {
    (void)world;
    (void)options;
    // One line per engine system, in frame order.
    world.add_system(std::make_unique<InputSystem>());
    world.add_system(std::make_unique<UiSystem>());
    world.add_system(std::make_unique<PhysicsWorld>());
    world.add_system(std::make_unique<NavigationSystem>(world));
    world.add_system(std::make_unique<AnimationSystem>());
    world.add_system(std::make_unique<AudioSystem>(!options.headless));
    install_render_system(world, options);
}

std::vector<std::string> read_scene_list(World& world) {
    const std::string file = world.assets().resolve("scenes/scenes.json");
    if (file.empty()) return {};
    const auto text = read_text_file(file);
    if (!text) return {};
    try {
        const Json j = Json::parse(*text, nullptr, true, true);
        return j.get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        throw LoadError(file + ": expected a list of scene names: " + e.what());
    }
}

std::string default_data_dir() {
    char* p = SDL_GetPrefPath("Horda", "Horda");
    std::string dir = p ? p : "";
    SDL_free(p);
    if (dir.empty()) dir = (std::filesystem::temp_directory_path() / "horda").string();
    return dir;
}

}  // namespace

void register_types(const RuntimeOptions& options) {
    Registry& registry = Registry::instance();
    if (registry.once("platform")) {
        registry.set_group("platform");
        register_platform_types(registry);
    }
    if (options.register_game && registry.once("game")) {
        registry.set_group("game");
        options.register_game(registry);
    }
    registry.set_group("");
}

std::unique_ptr<World> create_world(const RuntimeOptions& options) {
    register_types(options);

    auto world = std::make_unique<World>();
    if (options.make_files) world->set_files(options.make_files());
    world->log().set_verbose(options.verbose);
    if (options.seed) world->random().seed(*options.seed);
    world->assets().roots = options.extra_asset_roots;
    for (const std::string& dir : game_asset_dirs()) {
        world->assets().roots.push_back(dir);
        world->log().debug("assets: " + dir);
    }
    world->app().headless = options.headless;
    world->app().deterministic_loads = options.headless;
    world->app().safe_insets = options.safe_insets;
    world->app().set_screen(options.screen_width > 0 ? options.screen_width : world->app().screen_width,
                            options.screen_height > 0 ? options.screen_height : world->app().screen_height);
    world->app().data_dir = options.data_dir.empty() ? default_data_dir() : options.data_dir;
    world->files().make_dirs(world->app().data_dir);
    world->set_scene_list(read_scene_list(*world));
    install_systems(*world, options);
    if (options.install_game) options.install_game(*world);
    return world;
}

}  // namespace horda
