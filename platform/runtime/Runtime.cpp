/*
 * Turns a set of options into a World that is ready to run. create_world registers the types, sets
 * up the world's files, log, random numbers, asset roots and app settings, and only then reads the
 * scene list and adds the systems, because both depend on those settings. Types are registered
 * once per process, while worlds can be made repeatedly. The systems reach each other through
 * hooks that look up their target when called, so a hook may be set before its target is added.
 */
#include "platform/runtime/Runtime.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/character/CharacterTypes.h"
#include "platform/core/Files.h"
#include "platform/core/GameAssetDirs.h"
#include "platform/core/SceneObject.h"
#include "platform/editor/LevelEditor.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "platform/interaction/InteractionTypes.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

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
    register_interaction_types(r);
    register_editor_types(r);
}

// The systems of the lower layers get what they need from above through hooks set here:
// the UI takes the input's pointers, navigation the camera's viewpoint, the renderer the
// UI's draw list (platform/Layers.md).
void connect_input_to_ui(InputSystem& input) {
    // Set before the UI system is added, which is why it is looked up on every call; without one
    // the input is not forwarded.
    input.set_pointer_forwarder([](World& world, const Input& in) {
        if (UiSystem* ui = world.system<UiSystem>()) ui->take_input(world, in);
    });
}

void connect_camera_to_navigation(World& world, NavigationSystem& navigation) {
    // The world is captured by reference, so the hook must not be called after the world is gone.
    // The camera is searched for afresh each time, and no viewpoint is given while there is none.
    navigation.set_viewpoint_source([&world]() -> std::optional<NavigationSystem::Viewpoint> {
        const Camera* camera = world.find_component<Camera>();
        if (!camera) return std::nullopt;
        return NavigationSystem::Viewpoint{camera->object().position(), camera->object().forward()};
    });
}

// The render system, wired to the UI's draw list. Headless runs draw with the real renderer
// when SDL_VIDEODRIVER=offscreen is set, else with the null one; windowed runs get the GL
// renderer from the app shell once it has a window.
void install_render_system(World& world, const RuntimeOptions& options) {
    auto& render = world.add_system(std::make_unique<RenderSystem>());
    render.set_ui_source([&world]() -> const DrawList2D* {
        const UiSystem* ui = world.system<UiSystem>();
        return ui ? &ui->draw_list() : nullptr;
    });
    // getenv gives null when the variable is unset, so the pointer is tested before a string is
    // made from it.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (options.headless && driver && std::string(driver) == "offscreen") render.start_offscreen(world);
}

void install_systems(World& world, const RuntimeOptions& options) {
    (void)world;
    (void)options;
    // One line per engine system, in frame order.
    connect_input_to_ui(world.add_system(std::make_unique<InputSystem>()));
    world.add_system(std::make_unique<UiSystem>());
    world.add_system(std::make_unique<PhysicsWorld>());
    connect_camera_to_navigation(world, world.add_system(std::make_unique<NavigationSystem>(world)));
    world.add_system(std::make_unique<AnimationSystem>());
    world.add_system(std::make_unique<AudioSystem>(!options.headless));
    // Last of the engine's systems, so a frame is drawn after the others have had their turn.
    install_render_system(world, options);
}

// A missing or unreadable list gives no scenes, but one that is there and malformed throws:
// ["menu", 3] parses, then fails as a list of strings and becomes a LoadError naming the file.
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
    // SDL allocates the path and returns null on failure; it is copied into `dir` before being
    // freed, and an empty result falls back to the temp directory.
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
    // The callback is tested before once(), so a call without a game does not use up the game's
    // single registration.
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
    // Tests whether a seed was given, not its value: a seed of 0 counts.
    if (options.seed) world->random().seed(*options.seed);
    // Assigned first and appended to below: extra roots {"fixtures"} with game folders "a" and "b"
    // give fixtures, a, b.
    world->assets().roots = options.extra_asset_roots;
    for (const std::string& dir : game_asset_dirs()) {
        world->assets().roots.push_back(dir);
        world->log().debug("assets: " + dir);
    }
    world->app().headless = options.headless;
    world->app().deterministic_loads = options.headless;
    world->app().safe_insets = options.safe_insets;
    // Each side falls back on its own: width 800 with height 0 keeps the default height, 800 x
    // 720.
    world->app().set_screen(options.screen_width > 0 ? options.screen_width : world->app().screen_width,
                            options.screen_height > 0 ? options.screen_height : world->app().screen_height);
    world->app().data_dir = options.data_dir.empty() ? default_data_dir() : options.data_dir;
    // Goes through the world's files, so it must follow set_files.
    world->files().make_dirs(world->app().data_dir);
    // Needs the asset roots filled in above to find the list; a LoadError from here leaves
    // create_world and the unfinished world is destroyed.
    world->set_scene_list(read_scene_list(*world));
    install_systems(*world, options);
    if (options.install_game) options.install_game(*world);
    return world;
}

}  // namespace horda
